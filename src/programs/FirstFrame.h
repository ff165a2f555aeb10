// The console line by which the game tells whoever started it that its window shows the first screen.
#pragma once

#include <string_view>

namespace programs {

inline constexpr std::string_view kFirstFrameLine = "first frame shown";

}  // namespace programs
