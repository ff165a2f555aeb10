// Sets a text in a box: breaks it into lines, shrinks it until it fits, and gives its outlines.
#pragma once

#include <string>
#include <vector>

namespace bake::paint {

// In points from the top left.
struct Box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct TextRequest {
  std::string text;
  std::string typeface;
  Box box;
  double largestSize = 0;  // In points; 0 fills the box.
  bool shrink = true;
  bool wrap = false;
  double alignX = 0.5;  // 0 is left or top, 1 is right or bottom.
  double alignY = 0.5;
  double arch = 0;  // The angle that the widest line spans, in degrees; below 0 it sags.
  double slant = 0;
  double narrowest = 1;  // How far letters may be condensed before the text shrinks.
  // In ems:
  double spacing = 0;
  double leading = 1.2;
  double margin = 0;  // Kept free all round, for outlines and shadows.
};

struct TextBlock {
  // An outline in Typeface::kOutlineUnits with its baseline at y = 0, and where it goes.
  struct Run {
    std::string outline;
    std::string transform;
  };

  std::vector<Run> runs;
  double size = 0;
  double capHeight = 0;  // In ems.
  Box bounds;
};

TextBlock setText(const TextRequest& request);

}  // namespace bake::paint
