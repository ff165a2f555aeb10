// The named colours, gradients, typefaces and lettering styles that keep the art of a piece.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bake/core/Value.h"

namespace bake::paint {

struct Rgb {
  double red = 0;  // Each 0 to 1.
  double green = 0;
  double blue = 0;

  std::string hex() const;
  Rgb mixed(Rgb other, double share) const;
  // Lighter (up to 1, white) or darker (down to -1, black), staying vivid on the way.
  Rgb shaded(double amount) const;
  Rgb hueTurned(double degrees) const;
};

struct GradientStop {
  double offset = 0;
  Rgb color;
  double opacity = 1;
};

class Palette {
public:
  explicit Palette(Value sections) : sections_(std::move(sections)) {}

  // A name, #rgb or #rrggbb; "gold+30" is 30% lighter and "gold-30" 30% darker.
  Rgb color(std::string_view name) const;
  // The name of a ramp, one colour (lit from above), or stops: "[offset] colour [opacity], ...".
  std::vector<GradientStop> ramp(std::string_view description) const;
  const Value& entry(std::string_view section, std::string_view name) const;
  const Value& sections() const { return sections_; }

private:
  const Value* find(std::string_view section, std::string_view name) const;

  Value sections_;
};

}  // namespace bake::paint
