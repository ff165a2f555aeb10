// The game's own message box. SDL's draws its text in the X server's small core font whatever the display's
// scale; this one sets it in the game's typeface, at the size that the desktop asks of its programs.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The desktop's scale by the X resources' `Xft.dpi`, 96 being 1, and kept between 1 and 4; 1 where the
/// resources do not give it.
double scaleFromResources(std::string_view resources);

/// Shows the box until the player closes it: with Return, Enter, Space or Escape, its button, or the window's
/// close. False at once where it cannot be shown, as without a display or the baked typeface.
bool showOwnMessageBox(const std::string& title, const std::string& text);

}  // namespace platform
