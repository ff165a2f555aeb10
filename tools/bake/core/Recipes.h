// All that the recipe files under art/ ask to be made.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/core/Maker.h"
#include "bake/core/Sources.h"

namespace bake {

struct Recipes {
  // Faulty entries are noted in `errors` and left out.
  static Recipes read(const Sources& sources, Errors& errors);

  // Among the pictures and the showcase.
  const Recipe* findPicture(std::string_view name) const;

  std::vector<Recipe> pictures;
  std::vector<Recipe> showcase;  // pictures that are only for contact sheets
  std::vector<Recipe> fonts;
  std::vector<Recipe> particles;
  std::vector<Recipe> sounds;
};

// A path in the baked folder: "res/gres/x" and "gres/x" are the same file.
std::string bakedPath(const std::string& path);

}  // namespace bake
