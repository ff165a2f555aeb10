// A driven game that the benchmarks lead from screen to screen, as a player who is never interrupted.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "drive/Driver.h"
#include "server/slots/Staging.h"

namespace bench {

/// A tile of the lobby.
struct Room {
  int gameId;
  std::string_view screen;
};

inline constexpr int kLuckySevens = 1;

Room slotRoom(int theme = kLuckySevens);
Room slotMatchRoom();
Room rouletteRoom();
Room rouletteMatchRoom();

class Tour {
public:
  /// Stands at the login screen. Pictures are decoded as in a window.
  explicit Tour(const std::filesystem::path& resFolder);

  drive::Driver& game() { return game_; }
  /// The slot themes of the game list, in the lobby's order.
  const std::vector<int>& themes() const { return themes_; }

  /// Rasterises the present frame and returns its draw calls.
  std::size_t draw();
  /// Called after each frame that is drawn.
  void afterEachDraw(std::function<void()> watch) { afterDraw_ = std::move(watch); }
  /// Runs frames, and draws each, until the screen has been drawn once.
  void drawUntil(std::string_view screen);

  /// Lets a little time pass, and draws some of its frames.
  void stay();

  // These three only ask; the screen changes when the replies have come.
  void askForSignIn();
  void askForRoom(const Room& room);
  void askForLobby();

  void signIn();
  void enter(const Room& room);
  void leave();

  /// Turns the lobby's page. False on the last one.
  bool turnPage();
  /// Ends the last round, with its popup, and starts the reels.
  void spin(server::slots::Outcome outcome);
  /// Waits for the next round, spreads bets over the table and returns when the wheel comes in.
  void playRoulette();

private:
  /// Opens every game, and keeps the player far from both ruin and the next level.
  void pamper();

  drive::Driver game_;
  std::vector<int> themes_;
  std::function<void()> afterDraw_;
};

}  // namespace bench
