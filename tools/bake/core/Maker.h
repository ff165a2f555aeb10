// What turns recipes into pictures, fonts and sounds. A maker is called from many threads at once, and
// reports a bad recipe by throwing an Error.
#pragma once

#include <map>
#include <string>

#include "bake/core/Hash.h"
#include "bake/core/Image.h"
#include "bake/core/Value.h"

namespace bake {

// One entry of a recipe file, expanded and with the file's defaults filled in.
struct Recipe {
  std::string name;  // a frame name, or a path in the baked folder
  Value params;      // a map
  Where where;
  std::string sheet;  // the path of a frame's sheet
};

// Contents by path in the baked folder.
using Files = std::map<std::string, std::string>;

class Maker {
public:
  virtual ~Maker() = default;

  // Adds what the result depends on besides the recipe and the maker's code, such as a template's text.
  virtual void addInputs(const Recipe&, Hash&) const {}
};

class PictureMaker : public Maker {
public:
  virtual Image paint(const Recipe& recipe) const = 0;
};

class FileMaker : public Maker {
public:
  // The file `recipe.name`, and any that go with it.
  virtual Files make(const Recipe& recipe) const = 0;
};

}  // namespace bake
