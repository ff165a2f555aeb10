// Colours with components from 0 to 255, and the ways in which a picture meets what lies under it.
#pragma once

#include <cstdint>

namespace engine {

struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  friend constexpr bool operator==(Color, Color) = default;

  friend constexpr Color operator*(Color x, Color y) {
    return {scale(x.r, y.r), scale(x.g, y.g), scale(x.b, y.b), scale(x.a, y.a)};
  }

  constexpr Color premultiplied() const { return {scale(r, a), scale(g, a), scale(b, a), a}; }

private:
  static constexpr std::uint8_t scale(int value, int factor) {
    return static_cast<std::uint8_t>(value * factor / 255);
  }
};

/// Textures are premultiplied, so these two cover every pair of blend factors that a layout can ask for:
/// (source alpha or one, one minus source alpha) is Normal and (source alpha or one, one) is Add.
enum class Blend : std::uint8_t { Normal, Add };

}  // namespace engine
