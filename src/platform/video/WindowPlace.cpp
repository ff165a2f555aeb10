#include "platform/video/WindowPlace.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/ports/Stores.h"

namespace platform {
namespace {

constexpr std::string_view kX = "window.x";
constexpr std::string_view kY = "window.y";
constexpr std::string_view kWidth = "window.width";
constexpr std::string_view kHeight = "window.height";
constexpr std::string_view kFullscreen = "window.fullscreen";
/// What of the display a window that opens on its own leaves free, for the desktop's panels and frames.
constexpr double kFreeShare = 0.1;

WindowPlace centred(int width, int height, const WindowPlace& usable) {
  return {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height};
}

}  // namespace

WindowPlace suitedPlace(const WindowPlace& usable) {
  const auto width = static_cast<int>(engine::kDesignSize.width);
  const auto height = static_cast<int>(engine::kDesignSize.height);
  const double roomy = 1 - kFreeShare;
  const int times =
      std::max(1, static_cast<int>(std::min(usable.width * roomy / width, usable.height * roomy / height)));
  return centred(width * times, height * times, usable);
}

WindowPlace placeWithin(WindowPlace kept, const WindowPlace& usable, const WindowPlace& smallest) {
  kept.width = std::max(std::min(kept.width, usable.width), smallest.width);
  kept.height = std::max(std::min(kept.height, usable.height), smallest.height);
  kept.x = std::clamp(kept.x, usable.x, std::max(usable.x, usable.x + usable.width - kept.width));
  kept.y = std::clamp(kept.y, usable.y, std::max(usable.y, usable.y + usable.height - kept.height));
  return kept;
}

KeptWindow KeptWindow::readFrom(const engine::KeyValueStore& settings) {
  KeptWindow kept{.fullscreen = settings.getBool(kFullscreen, false)};
  const auto read = [&](std::string_view key) { return static_cast<int>(settings.getInteger(key, 0)); };
  if (read(kWidth) > 0 && read(kHeight) > 0)
    kept.place = WindowPlace{read(kX), read(kY), read(kWidth), read(kHeight)};
  return kept;
}

void KeptWindow::writeTo(engine::KeyValueStore& settings) const {
  settings.setBool(kFullscreen, fullscreen);
  if (!place) return;
  settings.setInteger(kX, place->x);
  settings.setInteger(kY, place->y);
  settings.setInteger(kWidth, place->width);
  settings.setInteger(kHeight, place->height);
}

}  // namespace platform
