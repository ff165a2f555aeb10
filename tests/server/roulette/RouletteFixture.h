// A player at a roulette table, who can go through a round the way a client does.
#pragma once

#include "protocol/Roulette.h"
#include "server/ServerFixture.h"
#include "server/roulette/PayTable.h"

namespace server::roulette {

inline constexpr int kFreePlay = 6;
inline constexpr int kTournament = 7;
inline constexpr int kRed = 805;
inline constexpr int kBlack = 806;

class RouletteFixture : public ServerFixture {
protected:
  /// Joins the game and enters its room.
  void sitDown(int gameId);
  /// These keep what they hear in `info`.
  void poll();
  void pollUntilBetting();

  /// Gives what the room holds afterwards.
  Bets bet(const Bets& bets);
  void declareReady();
  std::optional<protocol::RouletteResult> askResult();
  /// Bets, declares ready and polls until the round is paid. Gives the player's win.
  Amount playRound(const Bets& bets);

  /// `stake` on every pocket, which is paid 36 times `stake` whatever comes.
  static Bets everyPocket(Amount stake);
  const protocol::RouletteSeat& ownSeat() const;
  Amount ownWin(const protocol::RouletteResult& result) const;

  protocol::RouletteRoomInfo info;
  protocol::RouletteRoomBase base;
};

}  // namespace server::roulette
