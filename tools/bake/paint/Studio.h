// Paints the pictures of the recipe files with the painters and the palette under art/.
#pragma once

#include <set>
#include <string>

#include "bake/core/Recipes.h"
#include "bake/paint/Painter.h"
#include "bake/paint/Palette.h"

namespace bake::paint {

class Studio : public PictureMaker {
public:
  Studio(const Sources& sources, const Recipes& recipes);

  Image paint(const Recipe& recipe) const override;
  void addInputs(const Recipe& recipe, Hash& hash) const override;

  // `layer` is a recipe without its size.
  Image paintLayer(const Value& layer, double width, double height) const;
  // Adds the painters, pictures and tables that `value` names, and all that those name in turn.
  void addMentions(const Value& value, Hash& hash) const;
  const Palette& palette() const { return palette_; }

private:
  // The pictures that wait for this one, so that a circle of them is noticed.
  using Waiting = std::set<std::string>;

  Image paint(const Recipe& recipe, Waiting waiting) const;
  Image paintLayer(const Value& layer, double width, double height, const Waiting& waiting) const;
  void follow(const Value& value, std::set<std::string>& seen, Hash& hash) const;
  void followName(const std::string& name, std::set<std::string>& seen, Hash& hash) const;

  const Sources& sources_;
  const Recipes& recipes_;
  Palette palette_;
  Painters painters_;
  std::string paletteKey_;
};

}  // namespace bake::paint
