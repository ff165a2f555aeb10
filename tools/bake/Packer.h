// Finds a place on a page for every box of a sheet.
#pragma once

#include <vector>

namespace bake {

inline constexpr int kPageSide = 2048;

struct Box {
  int width = 0;
  int height = 0;
  int group = 0;  // boxes that are drawn together, and so should share a page

  int page = 0;
  int x = 0;
  int y = 0;
};

// Fills in each box's place. A box larger than a page gets a page of its own.
void pack(std::vector<Box>& boxes);

}  // namespace bake
