// The slot tournament: a paid match against the clock and four computer players, whose result comes by mail.
#pragma once

#include "server/slots/Room.h"

namespace server::slots {

// One object serves all players. Each has at most one match at a time, since the record is stored
// under the player's id.
class Tournament : public RoomService {
public:
  explicit Tournament(Floor& floor);

  Door door() const override { return "slot-match"; }
  void describe(const Game& game, protocol::LobbyGame& listing) override;
  /// A player whose match is still running returns to it without paying again.
  RoomId join(Player& player, const Game& game) override;
  void leave(Player& player) override;

private:
  using Bet = protocol::slots::Bet;
  using GetBetRateInfo = protocol::slots::GetBetRateInfo;
  using GetInfo = protocol::slots::GetInfo;

  struct Match {
    Room room;
    // The start is not stored but worked out as this less length(), so a new length in the table
    // also moves the start of matches under way.
    Milliseconds endsAt = 0;
    Amount won = 0;
    // False once the player has left a running match; orders for the room are then refused until
    // they join again.
    bool seated = false;
    // Set by settle() and not cleared. The record stays until leave() erases it or join() puts a
    // new match in its place.
    bool settled = false;

    void fields(auto& field) {
      field("room", room);
      field("endsAt", endsAt);
      field("won", won);
      field("seated", seated);
      field("settled", settled);
    }
  };

  GetInfo::Reply welcome(Player& player, const GetInfo::Request& request);
  Bet::Reply bet(Player& player, const Bet::Request& request);
  GetBetRateInfo::Reply poll(Player& player, const GetBetRateInfo::Request& request);
  protocol::ServerReply exit(Player& player, const protocol::RoomRequest& request);

  Match matchOf(const Player& player, const protocol::RoomRequest& request) const;
  Milliseconds length() const { return rules_.length * kSecond; }
  bool isTimeUp(const Match& match) const { return hall_.now() >= match.endsAt; }
  bool isGraceOver(const Match& match) const { return hall_.now() >= match.endsAt + rules_.grace * kSecond; }
  void playRivals(Match& match);
  void settle(Player& player, Match& match);
  void settleIfTimeIsUp(Player& player);
  protocol::slots::SlotRoomInfo info(Player& player, const Match& match);

  Floor& floor_;
  Hall& hall_;
  // Members are initialised in the order declared: machine_ is looked up with rules_.id, so it has
  // to come after.
  const TournamentRules& rules_;
  const Machine& machine_;
  RecordStore<Match> matches_;
};

}  // namespace server::slots
