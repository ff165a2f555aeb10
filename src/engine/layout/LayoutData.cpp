/*
 * Parses a baked layout from JSON into plain records, and works out a track's value at a frame.
 * Reading is strict about structure: a missing required member, a wrong type or a broken rule
 * throws, and parse turns that into an empty result. Optional members keep the defaults of their
 * structs, and numbers out of range are clamped. Nodes are read before tracks, which refer to them
 * by index.
 */
#include "engine/layout/LayoutData.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;
using Kind = NodeData::Kind;
using Property = Track::Property;

/// Far beyond any length, frame or tag of a layout, and safe to turn into an int.
constexpr double kLargest = 1e7;
// The root has depth 0, so a chain of 65 nodes passes and one of 66 fails.
constexpr int kDeepestTree = 64;

void expect(bool holds) {
  if (!holds) throw std::invalid_argument("malformed layout");
}

// A value that is not a string throws, as does a word that is not among the choices, so a misspelt
// kind fails the whole layout.
template <class T>
T choose(const Json& json, std::initializer_list<std::pair<std::string_view, T>> choices) {
  const auto found =
      std::ranges::find(choices, json.get_ref<const std::string&>(), &std::pair<std::string_view, T>::first);
  expect(found != choices.end());
  return found->second;
}

// The clamp keeps the later casts to int defined: 1e12 becomes 1e7, which an int can hold.
double number(const Json& json) {
  return std::clamp(json.get<double>(), -kLargest, kLargest);
}
float real(const Json& json) {
  return static_cast<float>(number(json));
}
// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
int whole(const Json& json) {
  return static_cast<int>(number(json));
}
std::uint8_t byte(const Json& json) {
  return static_cast<std::uint8_t>(std::clamp(whole(json), 0, 255));
}

void read(const Json& json, bool& value) {
  value = json.get<bool>();
}
void read(const Json& json, int& value) {
  value = whole(json);
}
void read(const Json& json, float& value) {
  value = real(json);
}
void read(const Json& json, double& value) {
  value = number(json);
}
void read(const Json& json, std::string& value) {
  value = json.get<std::string>();
}
// at() throws if the array is too short; further elements are ignored.
void read(const Json& json, Vec2& value) {
  value = {real(json.at(0)), real(json.at(1))};
}
void read(const Json& json, Size& value) {
  value = {real(json.at(0)), real(json.at(1))};
}
void read(const Json& json, Rect& value) {
  value = {real(json.at(0)), real(json.at(1)), real(json.at(2)), real(json.at(3))};
}

// With three numbers the alpha becomes the default of Color itself, not what `value` held. This
// matters for a background, which starts with alpha 0.
void read(const Json& json, Color& value) {
  value = {byte(json.at(0)), byte(json.at(1)), byte(json.at(2))};
  if (json.size() > 3) value.a = byte(json.at(3));
}

void read(const Json& json, Blend& value) {
  value = choose<Blend>(json, {{"normal", Blend::Normal}, {"add", Blend::Add}});
}

void read(const Json& json, Align& value) {
  value = choose<Align>(json, {{"start", Align::Start}, {"center", Align::Center}, {"end", Align::End}});
}

// Only called for a key that is present, so an empty optional means that the layout did not say.
// Overloads for built-in or standard types must stand above Members, or its template does not find
// them.
template <class T>
void read(const Json& json, std::optional<T>& value) {
  read(json, value.emplace());
}

/// Reads the members that an object has, and leaves the rest at their defaults.
struct Members {
  const Json& object;

  // Returns itself so that calls can be chained. An absent key is no fault, but a present one of
  // the wrong type throws.
  template <class T>
  const Members& operator()(std::string_view key, T& value) const {
    if (const auto found = object.find(key); found != object.end()) read(*found, value);
    return *this;
  }
};

NodeData readNode(const Json& json) {
  NodeData node;
  node.kind = choose<Kind>(json.at("kind"), {{"node", Kind::Node},
                                             {"sprite", Kind::Sprite},
                                             {"image", Kind::Sprite},
                                             {"button", Kind::Button},
                                             {"panel", Kind::Panel},
                                             {"list", Kind::List},
                                             {"pages", Kind::Pages},
                                             {"bar", Kind::Bar},
                                             {"label", Kind::Label},
                                             {"text", Kind::Text},
                                             {"field", Kind::Field},
                                             {"particles", Kind::Particles}});
  // A negative index such as -1 becomes 0 rather than wrapping round to a huge one. The upper
  // bound is checked in readNodes, which knows how many nodes came before.
  node.parent = static_cast<std::size_t>(std::max(whole(json.at("parent")), 0));
  const Members member{json};
  member("name", node.name)("tag", node.tag)("z", node.z)("hidden", node.hidden)("stored", node.stored);
  member("at", node.at)("anchor", node.anchor)("size", node.size)("scale", node.scale)("rotation",
                                                                                       node.rotation);
  member("opacity", node.opacity)("tint", node.tint)("blend", node.blend)("touch", node.touch);
  member("picture", node.picture)("pressed", node.pressed)("disabled", node.disabled)("slice", node.slice);
  member("flipX", node.flipX)("flipY", node.flipY)("color", node.background)("clip", node.clip);
  member("direction", node.direction)("gap", node.gap)("align", node.align)("bounce", node.bounce);
  member("scrollBar", node.scrollBar)("percent", node.percent)("file", node.file);
  member("font", node.font)("fontSize", node.fontSize)("text", node.text)("placeholder", node.placeholder);
  member("wrap", node.wrap)("fit", node.fit)("words", node.words)("limit", node.limit);
  return node;
}

void readNodes(const Json& list, LayoutData& layout) {
  std::vector<int> depths;
  for (const Json& json : list) {
    NodeData node = readNode(json);
    // A node's own depth is not pushed yet, so the parent must be an earlier node, which rules out
    // cycles and lets Layout::build work in one pass. Parents 0, 0, 1 give depths 0, 1, 2; the
    // first node's parent is not looked at.
    expect(depths.empty() || node.parent < depths.size());
    depths.push_back(depths.empty() ? 0 : depths[node.parent] + 1);
    expect(depths.back() <= kDeepestTree);
    layout.nodes.push_back(std::move(node));
  }
  // Building needs at least a root to hang under the parent.
  expect(!layout.nodes.empty());
}

// A key is an array of a frame, a value and, for numeric properties, an optional third element
// whose mere presence makes it step. Pictures, visibility and blends always step, since nothing
// lies between two of their values.
Track::Key readKey(const Json& json, Property property, LayoutData& layout) {
  Track::Key key{whole(json.at(0)), /*steps=*/true};
  const Json& value = json.at(1);
  if (property == Property::Picture) {
    auto known = std::ranges::find(layout.pictures, value.get<std::string>());
    // A new name goes at the end, so the indices in earlier keys stay right. insert returns an
    // iterator into the grown vector, which the subtraction below needs: with one picture known, a
    // second gets 1.
    if (known == layout.pictures.end()) known = layout.pictures.insert(known, value.get<std::string>());
    key.value[0] = static_cast<double>(known - layout.pictures.begin());
  } else if (property == Property::Visible) {
    key.value[0] = value.get<bool>();
  } else if (property == Property::Blend) {
    key.value[0] = value == "add";
  } else {
    key.steps = json.size() > 2;
    // A lone number has size 1 in this library and fills only the first place. Places without a
    // number stay 0, and elements past the third are dropped.
    for (std::size_t i = 0; i < std::min(value.size(), key.value.size()); ++i) {
      key.value[i] = number(value.is_array() ? value[i] : value);
    }
  }
  return key;
}

void readTrack(const Json& json, LayoutData& layout) {
  Track track{static_cast<std::size_t>(whole(json.at("node"))),
              choose<Property>(json.at("property"), {{"visible", Property::Visible},
                                                     {"opacity", Property::Opacity},
                                                     {"at", Property::Position},
                                                     {"anchor", Property::Anchor},
                                                     {"scale", Property::Scale},
                                                     {"rotation", Property::Rotation},
                                                     {"tint", Property::Tint},
                                                     {"picture", Property::Picture},
                                                     {"blend", Property::Blend}})};
  // A negative index has wrapped to a huge one by the cast, so this one comparison rejects it too.
  expect(track.node < layout.nodes.size());
  for (const Json& entry : json.at("keys")) {
    const Track::Key key = readKey(entry, track.property, layout);
    // Equal frames are refused as well, so valueAt never divides by zero between two keys.
    expect(track.keys.empty() || track.keys.back().frame < key.frame);
    track.keys.push_back(key);
  }
  // A track without keys is dropped, because valueAt reads the first key unchecked.
  if (!track.keys.empty()) layout.tracks.push_back(std::move(track));
}

LayoutData readLayout(const Json& json) {
  LayoutData layout;
  Members{json}("length", layout.length)("speed", layout.speed);
  expect(layout.speed >= 0);
  readNodes(json.at("nodes"), layout);
  if (json.contains("tracks")) {
    for (const Json& track : json.at("tracks")) readTrack(track, layout);
  }
  // Pairs compare by node first and then by the order of the Property enum, so Visible must remain
  // its first value. Tracks equal in both keep their order in the file.
  std::ranges::stable_sort(layout.tracks, {},
                           [](const Track& track) { return std::pair(track.node, track.property); });
  if (json.contains("clips")) {
    for (const auto& clip : json.at("clips").items()) {
      layout.clips[clip.key()] = {whole(clip.value().at(0)), whole(clip.value().at(1))};
    }
  }
  return layout;
}

}  // namespace

// Bad JSON, a missing member and a failed expect all arrive here as exceptions, so a caller gets a
// whole layout or none.
std::optional<LayoutData> LayoutData::parse(std::string_view json) {
  try {
    return readLayout(Json::parse(json));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// `next` is the first key after the frame, so a frame right on a key takes that key's value. With
// keys 0 at frame 10 and 100 at frame 20, frame 15 gives 0 + 100 * 5 / 10 = 50, frame 5 gives 0
// and frame 30 gives 100.
Track::Value Track::valueAt(int frame) const {
  const auto next = std::ranges::upper_bound(keys, frame, {}, &Key::frame);
  if (next == keys.begin()) return next->value;
  const Key& key = *(next - 1);
  if (next == keys.end() || key.steps) return key.value;

  Value value;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The product is a double before the division, so no fraction is lost to integer arithmetic.
    value[i] =
        key.value[i] + (next->value[i] - key.value[i]) * (frame - key.frame) / (next->frame - key.frame);
  }
  return value;
}

}  // namespace engine
