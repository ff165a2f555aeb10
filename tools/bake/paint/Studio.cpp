/*
 * Paints a recipe by composing its layers into SVG and drawing that on a canvas. A picture named
 * inside a layer is painted on demand through the callback given to paintFunctions(), which leads
 * back to paint() with the set of waiting pictures. Separately, addInputs() hashes what a recipe
 * could depend on, without painting it. The Sources and Recipes are held by reference and must
 * outlive the studio.
 */
#include "bake/paint/Studio.h"

#include <cmath>

#include <fmt/core.h>

#include "bake/paint/Canvas.h"
#include "bake/paint/Composer.h"
#include "bake/paint/PaintFunctions.h"
#include "bake/paint/Words.h"

namespace bake::paint {
namespace {

constexpr double kLongestSide = 4096;

int pixels(double points) {
  if (points <= 0 || points > kLongestSide) {
    throw PaintError(fmt::format("a picture's sides are above 0 and at most {}", kLongestSide));
  }
  // Rounds up, so a fraction of a pixel still gets a whole one.
  return int(std::ceil(points * kPixelsPerPoint));
}

bool isTableName(std::string_view name) {
  return name.find("/dat/") != name.npos || name.starts_with("server/") || name.ends_with(".yaml");
}

}  // namespace

Studio::Studio(const Sources& sources, const Recipes& recipes)
    : sources_(sources),
      recipes_(recipes),
      palette_(sources.yaml("art/palette.yaml")),
      painters_(loadPainters(sources)),
      paletteKey_(Hash().addValue(palette_.sections()).key()) {}

Image Studio::paint(const Recipe& recipe) const {
  return paint(recipe, {});
}

Image Studio::paint(const Recipe& recipe, Waiting waiting) const {
  // The set is a copy for each call, so a picture may be used twice side by side. If "a" uses "b"
  // and "b" uses "a", the second insert of "a" fails.
  if (!waiting.insert(recipe.name).second)
    throw PaintError(fmt::format("{} is made from itself", recipe.name));
  const std::vector<double> size = recipe.params.required("size").numbers(2);
  return paintLayer(recipe.params.without({"size"}), size[0], size[1], waiting);
}

Image Studio::paintLayer(const Value& layer, double width, double height) const {
  return paintLayer(layer, width, height, {});
}

Image Studio::paintLayer(const Value& layer, double width, double height, const Waiting& waiting) const {
  const Functions functions = paintFunctions(palette_, painters_, [&](const std::string& name) {
    const Recipe* source = recipes_.findPicture(name);
    if (!source) throw PaintError(fmt::format("no recipe makes the picture {}", name));
    try {
      return paint(*source, waiting);
    } catch (const SourceError&) {
      // The innermost picture has already given this its place and name; catching it first keeps
      // the outer pictures from wrapping it again.
      throw;
    } catch (const Error& error) {
      // An error that knows no file is placed at the recipe of the picture that failed.
      throw SourceError(error.where.file.empty() ? source->where : error.where,
                        fmt::format("{}: {}", source->name, error.what()));
    } catch (const std::exception& error) {
      throw SourceError(source->where, fmt::format("{}: {}", source->name, error.what()));
    }
  });
  Canvas canvas(pixels(width), pixels(height));
  canvas.drawSvg(
      composeSvg({painters_, palette_, Scope(sources_).withFunctions(&functions)}, layer, width, height));
  return canvas.image();
}

void Studio::addInputs(const Recipe& recipe, Hash& hash) const {
  addMentions(recipe.params, hash);
}

void Studio::addMentions(const Value& value, Hash& hash) const {
  std::set<std::string> seen;
  // The palette's key goes in whether or not a colour is named, so any change of the palette
  // alters the hash.
  follow(value, seen, hash.add(paletteKey_));
}

void Studio::follow(const Value& value, std::set<std::string>& seen, Hash& hash) const {
  if (value.isText()) {
    followName(value.text(), seen, hash);
  } else if (value.isList()) {
    for (const Value& item : value.items()) follow(item, seen, hash);
  } else if (value.isMap()) {
    // Only values can be names; keys are not looked at.
    for (const Value::Entry& entry : value.entries()) follow(entry.value, seen, hash);
  }
}

// Any text may be a name. Taking one for a name that is not costs no more than a needless repaint.
void Studio::followName(const std::string& name, std::set<std::string>& seen, Hash& hash) const {
  // Marking a name before following it ends circles quietly here; paint() is what reports them.
  if (!seen.insert(name).second) return;
  if (const auto painter = painters_.find(name); painter != painters_.end()) {
    hash.add(painter->second.key());
    for (const std::string& mention : painter->second.mentions()) followName(mention, seen, hash);
  } else if (const Recipe* picture = isPictureName(name) ? recipes_.findPicture(name) : nullptr) {
    follow(picture->params, seen, hash.addValue(picture->params));
  } else if (isTableName(name)) {
    const Value table = sources_.table(name);
    follow(table, seen, hash.addValue(table));
  }
}

}  // namespace bake::paint
