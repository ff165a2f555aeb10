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

/// What the window manager puts around a window, its title bar and borders, in the same units.
struct WindowFrame {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;

  bool operator==(const WindowFrame&) const = default;
};

/// The largest whole multiple of the design size that, in its `frame`, leaves a tenth of `usable` free either
/// way, with its frame in the middle of `usable`: the design size itself where not even that fits, and where
/// that does not fit in `usable` either, the largest size of the design's shape that does. The place is that
/// of the frame's corner, and the window's own size.
WindowPlace suitedPlace(const WindowPlace& usable, const WindowFrame& frame = {});

/// `kept`, shrunk in its own shape and moved as far as it takes to lie within `usable` in its `frame`, but no
/// smaller than `smallest`. Places are those of the frame's corner, and the window's own size.
WindowPlace placeWithin(WindowPlace kept, const WindowPlace& usable, const WindowPlace& smallest,
                        const WindowFrame& frame = {});

/// The window's last place and state, kept in the settings beside the game's own records.
struct KeptWindow {
  std::optional<WindowPlace> place;  ///< Out of full screen, and the frame's where it has one.
  /// As the window manager last drew it, so that the next place can be chosen with it from the start.
  WindowFrame frame;
  bool fullscreen = false;

  static KeptWindow readFrom(const engine::KeyValueStore& settings);
  void writeTo(engine::KeyValueStore& settings) const;
};

}  // namespace platform
