// Where the game's window opens: where the player left it, or at a size that suits the display.
#pragma once

#include <optional>

namespace engine {
class KeyValueStore;
}

namespace platform {

/// In the desktop's units, which are pixels but where the desktop scales windows.
struct WindowPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const WindowPlace&) const = default;
};

/// The largest whole multiple of the design size that leaves a tenth of `usable` free either way (the design
/// size itself where not even that fits), in the middle of `usable`.
WindowPlace suitedPlace(const WindowPlace& usable);

/// `kept`, shrunk and moved as far as it takes to lie within `usable`, but no smaller than `smallest`.
WindowPlace placeWithin(WindowPlace kept, const WindowPlace& usable, const WindowPlace& smallest);

/// The window's last place and state, kept in the settings beside the game's own records.
struct KeptWindow {
  std::optional<WindowPlace> place;  ///< Out of full screen, and the frame's where it has one.
  bool fullscreen = false;

  static KeptWindow readFrom(const engine::KeyValueStore& settings);
  void writeTo(engine::KeyValueStore& settings) const;
};

}  // namespace platform
