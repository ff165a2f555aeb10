/*
 * Works out where a window goes on the desktop and carries that place between runs through the
 * key-value settings. One function picks a fresh place from the usable area alone, the other
 * corrects a place that is already known. Both add the frame to the window's size, fit the sum
 * into the usable area, and take the frame off again, so a result pairs the frame's corner with
 * the window's own size. Reading and writing share the same keys, and reading drops sizes and
 * frames that cannot be right.
 */
#include "platform/video/WindowPlace.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/ports/Stores.h"

namespace platform {
namespace {

// These names are the stored format: under a changed one, a place saved earlier is no longer
// found.
constexpr std::string_view kX = "window.x";
constexpr std::string_view kY = "window.y";
constexpr std::string_view kWidth = "window.width";
constexpr std::string_view kHeight = "window.height";
constexpr std::string_view kFullscreen = "window.fullscreen";
/// What of the display a window that opens on its own leaves free, for the desktop's panels and frames.
constexpr double kFreeShare = 0.1;

constexpr std::string_view kFrameTop = "window.frame.top";
constexpr std::string_view kFrameLeft = "window.frame.left";
constexpr std::string_view kFrameBottom = "window.frame.bottom";
constexpr std::string_view kFrameRight = "window.frame.right";
/// Beyond this, a frame read from the settings is taken for damage.
constexpr int kWidestFrame = 400;

/// What the window takes of the desktop, in its frame.
WindowPlace outside(const WindowPlace& place, const WindowFrame& frame) {
  return {place.x, place.y, place.width + frame.left + frame.right, place.height + frame.top + frame.bottom};
}

// Undoes `outside`. The corner stays as it is in both, since a place's x and y are the frame's
// already.
WindowPlace inside(const WindowPlace& outer, const WindowFrame& frame) {
  return {outer.x, outer.y, outer.width - frame.left - frame.right, outer.height - frame.top - frame.bottom};
}

WindowPlace centred(const WindowPlace& outer, const WindowPlace& usable) {
  return {usable.x + (usable.width - outer.width) / 2, usable.y + (usable.height - outer.height) / 2,
          outer.width, outer.height};
}

}  // namespace

WindowPlace suitedPlace(const WindowPlace& usable, const WindowFrame& frame) {
  const auto width = static_cast<int>(engine::kDesignSize.width);
  const auto height = static_cast<int>(engine::kDesignSize.height);
  const double roomy = 1 - kFreeShare;
  const double across = usable.width * roomy - frame.left - frame.right;
  const double down = usable.height * roomy - frame.top - frame.bottom;
  // Rounded down to a whole multiple, by the tighter direction; a display too small for even one
  // still gives 1, which the check below then corrects.
  const int times = std::max(1, static_cast<int>(std::min(across / width, down / height)));
  WindowPlace suited{0, 0, width * times, height * times};
  // Where not even the design size fits, the window takes all that there is, in the design's shape, which
  // whole multiples of its smallest of that shape keep exactly.
  const int room = usable.width - frame.left - frame.right;
  const int roomDown = usable.height - frame.top - frame.bottom;
  // Measured against the whole usable area, so a single design size may use up the tenth that
  // larger multiples must leave free.
  if (suited.width > room || suited.height > roomDown) {
    // Were the design 960 by 640, the divisor would be 320 and a step 3 by 2: room of 800 by 600
    // allows min(266, 300) steps, so 798 by 532.
    const int divisor = std::gcd(width, height);
    const int steps = std::max(1, std::min(room / (width / divisor), roomDown / (height / divisor)));
    suited.width = width / divisor * steps;
    suited.height = height / divisor * steps;
  }
  return inside(centred(outside(suited, frame), usable), frame);
}

WindowPlace placeWithin(WindowPlace kept, const WindowPlace& usable, const WindowPlace& smallest,
                        const WindowFrame& frame) {
  // Shrunk, the window keeps its shape.
  const std::int64_t across = usable.width - frame.left - frame.right;
  const std::int64_t down = usable.height - frame.top - frame.bottom;
  // At least 1, as both serve as divisors below; 64 bits wide, as the products of two sizes may
  // not fit an int.
  const std::int64_t width = std::max(kept.width, 1);
  const std::int64_t height = std::max(kept.height, 1);
  // A frame that leaves no room at all skips the shrinking, which would yield a size of zero or
  // less.
  if ((width > across || height > down) && across > 0 && down > 0) {
    // Compares the two ratios without dividing. For 1200 by 800 in 1000 by 700, 840000 exceeds
    // 800000, so the width decides: 1000 by 666.
    const bool byHeight = width * down <= height * across;  // The height leaves the less room.
    kept.width = static_cast<int>(byHeight ? width * down / height : across);
    kept.height = static_cast<int>(byHeight ? down : height * across / width);
  }
  WindowPlace outer = outside(kept, frame);
  const WindowPlace least = outside(smallest, frame);
  // The smallest size is applied last and so wins over the usable area, which the window may then
  // overlap.
  outer.width = std::max(std::min(outer.width, usable.width), least.width);
  outer.height = std::max(std::min(outer.height, usable.height), least.height);
  // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
  // allow; a window wider than the area starts at its left edge.
  outer.x = std::clamp(outer.x, usable.x, std::max(usable.x, usable.x + usable.width - outer.width));
  outer.y = std::clamp(outer.y, usable.y, std::max(usable.y, usable.y + usable.height - outer.height));
  return inside(outer, frame);
}

KeptWindow KeptWindow::readFrom(const engine::KeyValueStore& settings) {
  KeptWindow kept{.fullscreen = settings.getBool(kFullscreen, false)};
  const auto read = [&](std::string_view key) { return static_cast<int>(settings.getInteger(key, 0)); };
  // A missing size reads as 0 and leaves `place` empty. The corner is not checked, as it may
  // rightly be negative.
  if (read(kWidth) > 0 && read(kHeight) > 0)
    kept.place = WindowPlace{read(kX), read(kY), read(kWidth), read(kHeight)};
  const WindowFrame frame{read(kFrameTop), read(kFrameLeft), read(kFrameBottom), read(kFrameRight)};
  const auto isSide = [](int side) { return side >= 0 && side <= kWidestFrame; };
  // One side out of range discards all four, and the frame stays at zeros.
  if (isSide(frame.top) && isSide(frame.left) && isSide(frame.bottom) && isSide(frame.right))
    kept.frame = frame;
  return kept;
}

void KeptWindow::writeTo(engine::KeyValueStore& settings) const {
  settings.setBool(kFullscreen, fullscreen);
  // Without a place, only the full screen state is written; a place and frame stored earlier stay
  // untouched.
  if (!place) return;
  settings.setInteger(kX, place->x);
  settings.setInteger(kY, place->y);
  settings.setInteger(kWidth, place->width);
  settings.setInteger(kHeight, place->height);
  settings.setInteger(kFrameTop, frame.top);
  settings.setInteger(kFrameLeft, frame.left);
  settings.setInteger(kFrameBottom, frame.bottom);
  settings.setInteger(kFrameRight, frame.right);
}

}  // namespace platform
