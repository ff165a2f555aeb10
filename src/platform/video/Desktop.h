// What the game asks of the desktop outside its own window: to bring a window forward, to show a message.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/video/WindowPlace.h"

struct SDL_Window;

namespace platform {

/// Tags the window with `label`, where the desktop lets windows carry tags (on X11).
void labelWindow(SDL_Window* window, const std::string& label);

/// The frame that the window manager will draw round the window, which has not been shown yet, where it
/// tells it beforehand (`_NET_REQUEST_FRAME_EXTENTS` on X11).
std::optional<WindowFrame> frameToCome(SDL_Window* window);

/// Without a window manager nobody gives a window the full screen that it asks for, but X lets a window place
/// and size itself. Where no window manager looks after the window, which has been shown (none says so on the
/// root with `_NET_SUPPORTING_WM_CHECK`, and the window has no frame of another's), it is laid over `screen`,
/// raised and given the keyboard, and where it was is returned, for `placeUnmanaged` to put it back.
/// Elsewhere nothing changes.
std::optional<WindowPlace> coverUnmanaged(SDL_Window* window, const WindowPlace& screen);
/// Moves and sizes a window that no window manager looks after, as `coverUnmanaged` found it.
void placeUnmanaged(SDL_Window* window, const WindowPlace& place);

/// The game's icon among the baked resources.
inline constexpr const char* kWindowIcon = "gres/pic/window_icon.png";

/// Gives the window the picture in `file` as its icon, which the desktop shows in its task list. A picture
/// that cannot be read leaves it without one.
void giveIcon(SDL_Window* window, const std::filesystem::path& file);

/// Raises, and shows again if it was minimised, a window of this display that `labelWindow` tagged with
/// `label`. False where none can be found.
bool bringForward(const std::string& label);

/// A message box with one button, over the other windows, for as long as the player leaves it open. Where
/// none can be shown it returns at once. A stop (SIGTERM, SIGINT, SIGHUP) that comes meanwhile ends the box
/// and the program; so does a kill of the program. Nothing of the box outlives it, even where its own process
/// is killed.
void showMessage(const std::string& title, const std::string& text);
/// The text as the box shows it: the box does not wrap its lines, and one that names a file runs off any
/// screen, so it is broken at the blanks into lines of at most 72 characters. The lines that it has are kept.
std::string wrappedForTheBox(std::string text);

/// A hang-up, as when the terminal that the game was started from is closed, ends it as SIGTERM does: once
/// the frame is over, with the window's place kept. Where hang-ups are ignored, they stay so.
void endOnHangUpAsOnStop();

/// The box lives in a program of its own, started afresh from the game's file, so that it inherits none of
/// the game's threads or their locks. Called first in `main`: where this run is such a box, shows it and
/// ends; otherwise returns.
void showMessageIfAsked(int argc, char** argv);

}  // namespace platform
