// Lets tests and tools choose how a player's next spin ends. No order leads here.
#pragma once

#include <string_view>

namespace server {
class LocalServer;
}

namespace server::slots {

enum class Outcome {
  Loss,
  LineWin,
  BigWin,
  Scatter,
  ScatterJackpot,
  FreeSpins,
  CardGame,
  Jackpot,  ///< The machine's lowest tier, or its only one.
  TopJackpot,
};

/// Finds a real stop of the reels with this outcome; the spin is then paid like any other. Throws
/// std::runtime_error when the machine has no such outcome.
void stageSpin(LocalServer& server, std::string_view account, int gameId, Outcome outcome);

}  // namespace server::slots
