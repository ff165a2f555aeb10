// Puts frames together into a sheet: a property list and its pages.
#pragma once

#include <string>
#include <vector>

#include "bake/Cache.h"
#include "bake/Frame.h"

namespace bake {

struct SheetMember {
  const Recipe* recipe = nullptr;
  std::string key;  // stands for the frame's pixels
  Frame frame;
};

// Pages on which nothing has changed come out of `cache`.
Files buildSheet(const std::string& path, const std::vector<SheetMember>& members, const Cache& cache);

}  // namespace bake
