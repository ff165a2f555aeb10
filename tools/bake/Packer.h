// Finds a place on a page for every box of a sheet.
#pragma once

#include <vector>

namespace bake {

// Pages are small, so that a screen decodes little besides what it shows, and on many cores. The game gathers
// them on larger ones as it draws; with the border that it adds, this fills a whole number of its cells.
inline constexpr int kPageSide = 382;

struct Box {
  int width = 0;
  int height = 0;
  int group = 0;  // boxes that are used together, and so should share a page

  int page = 0;
  int x = 0;
  int y = 0;
};

// Fills in each box's place. A box larger than a page gets a page of its own.
void pack(std::vector<Box>& boxes);

}  // namespace bake
