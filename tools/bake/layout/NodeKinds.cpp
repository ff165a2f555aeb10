/*
 * Defines, as a table, which words name a node in the source, what each is called once baked,
 * which keys it takes and how their values are checked and converted. Small reader functions do
 * the checking, and shared groups of fields are added up into the kinds. Tracks borrow the same
 * readers, so an animated opacity meets the same checks as a fixed one.
 */
#include "bake/layout/NodeKinds.h"

#include <algorithm>

#include <fmt/core.h>

namespace bake {
namespace {

// Four source words come down to two baked ones: `one-one` is baked as add, `premultiplied` as
// normal.
Value blend(const Value& source, const Catalog&) {
  const std::string& word = source.oneOf({"normal", "add", "premultiplied", "one-one"});
  return std::string(word == "add" || word == "one-one" ? "add" : "normal");
}

Value align(const Value& source, const Catalog&) {
  return source.oneOf({"start", "center", "end"});
}

Value listDirection(const Value& source, const Catalog&) {
  return source.oneOf({"vertical", "horizontal"});
}

Value barDirection(const Value& source, const Catalog&) {
  return source.oneOf({"right", "left", "up"});
}

Value percent(const Value& source, const Catalog& catalog) {
  // Both ends are allowed; 100.5 is refused.
  if (source.number() < 0 || source.number() > 100) source.fail("expected 0 to 100");
  return field::number(source, catalog);
}

Value size(const Value& source, const Catalog&) {
  // The smaller number answers for both: [100, -5] gives -5 and fails.
  if (std::ranges::min(source.numbers(2)) < 0) source.fail("a size cannot be negative");
  return field::numberList(source, 2);
}

Value bitmapFont(const Value& source, const Catalog& catalog) {
  return catalog.file(source, ".fnt");
}

Value trueTypeFont(const Value& source, const Catalog& catalog) {
  return catalog.file(source, ".TTF");
}

Value particleFile(const Value& source, const Catalog& catalog) {
  return catalog.file(source, ".plist");
}

const Fields kCommon = {
    {"name", field::text},     {"tag", field::integer}, {"z", field::integer},    {"at", field::numbers<2>},
    {"anchor", field::pair},   {"size", size},          {"scale", field::pair},   {"rotation", field::pair},
    {"opacity", field::level}, {"tint", field::rgb},    {"hidden", field::truth}, {"stored", field::truth},
};
const Fields kPicture = {{"picture", field::picture}};
// Groups are filled in the order they stand in, so a sum must come below the groups it adds; above
// them it would read them before they are filled.
const Fields kSliced = kPicture + Fields{{"slice", field::numbers<4>}};
const Fields kBlend = {{"blend", blend}};
const Fields kFlips = {{"flipX", field::truth}, {"flipY", field::truth}};
const Fields kTouch = {{"touch", field::truth}};
const Fields kStates = {{"pressed", field::picture}, {"disabled", field::picture}};
const Fields kPanel = kSliced + kTouch + Fields{{"color", field::rgba}, {"clip", field::truth}};
const Fields kScrolling = kPanel + Fields{{"bounce", field::truth}};
const Fields kList = {
    {"direction", listDirection}, {"gap", field::number}, {"align", align}, {"scrollBar", field::truth}};
// `direction` has another reader in kList. A general default of `vertical` would reach bars too
// and be refused there, so it belongs under the kind's own name.
const Fields kBar = {{"percent", percent}, {"direction", barDirection}};
const Fields kText = {{"text", field::text}, {"align", align}};
const Fields kLines =
    kText + Fields{{"wrap", field::number}, {"fit", field::number}, {"words", field::truth}};
// `font` here wants a .TTF file, while the `font` of a label wants a .fnt file.
const Fields kTrueType = {{"font", trueTypeFont}, {"fontSize", field::number}};
const Fields kInput = {{"placeholder", field::text}, {"limit", field::integer}};

// `text` is the key of a node's wording, so the source calls that kind `ttf`.
const std::vector<NodeKind> kKinds = {
    {"node", "node", kCommon},
    {"sprite", "sprite", kCommon + kPicture + kBlend + kFlips},
    {"image", "image", kCommon + kSliced + kBlend + kFlips + kTouch},
    {"button", "button", kCommon + kSliced + kStates + kFlips + kTouch},
    {"panel", "panel", kCommon + kPanel},
    {"list", "list", kCommon + kScrolling + kList},
    {"pages", "pages", kCommon + kScrolling},
    {"bar", "bar", kCommon + kSliced + kBar},
    {"label", "label", kCommon + kLines + Fields{{"font", bitmapFont}}, "font"},
    {"ttf", "text", kCommon + kLines + kTrueType},
    {"field", "field", kCommon + kText + kTrueType + kInput + kTouch, "size"},
    {"particles", "particles", kCommon + kBlend + Fields{{"file", particleFile}}, "file"},
};

}  // namespace

// Looks only at the fields. `tracks` and `children` are not among them, so callers treat those
// apart.
bool NodeKind::takes(std::string_view key) const {
  return std::ranges::find(fields, key, &Field::key) != fields.end();
}

const std::vector<NodeKind>& nodeKinds() {
  return kKinds;
}

// Matches the source word, not the baked one: `ttf` is found, `text` gives null. The pointer leads
// into the constant table and can be kept.
const NodeKind* findNodeKind(std::string_view word) {
  const auto found = std::ranges::find(kKinds, word, &NodeKind::word);
  return found == kKinds.end() ? nullptr : &*found;
}

const Field& trackField(const Value& property, const NodeKind& kind) {
  static const Field kVisible{"visible", field::truth};
  const std::string_view key =
      property.oneOf({"opacity", "at", "anchor", "scale", "rotation", "tint", "picture", "visible", "blend"});
  // No kind lists `visible` among its fields, so it is settled before the check that would refuse
  // it. The field is static because a Track keeps its address.
  if (key == kVisible.key) return kVisible;
  if (!kind.takes(key)) property.fail(fmt::format("a {} has no {}", kind.word, key));
  return *std::ranges::find(kind.fields, key, &Field::key);
}

}  // namespace bake
