// The free-play slot rooms: spins with all their bonuses, the card game, and the kick for idleness.
#pragma once

#include "server/slots/Room.h"

namespace server::slots {

// Ties one player to one room per visit. Between requests the state lives in the stored visit and
// in the floor's standings, not in members, so a handler that changes its copy has to save it.
class FreePlay : public RoomService {
public:
  explicit FreePlay(Floor& floor);

  Door door() const override { return "slots"; }
  void describe(const Game& game, protocol::LobbyGame& listing) override;
  RoomId join(Player& player, const Game& game) override;
  void leave(Player& player) override;

private:
  using Bet = protocol::slots::Bet;
  using GetBetRateInfo = protocol::slots::GetBetRateInfo;
  using GetFlopInfo = protocol::slots::GetFlopInfo;
  using GetInfo = protocol::slots::GetInfo;

  struct Visit {
    Room room;
    // The last bet, card turn or change of bet rate; polling alone does not move it.
    Milliseconds activeAt = 0;
    // Moved only by a real spin, not by a card game that is shown again. It decides at which rate
    // the player shares in neighbours' scatters.
    Milliseconds lastBetAt = 0;
    int lastBetRate = 0;
    // Set by judgeIdleness and never cleared within a visit.
    bool expelled = false;

    void fields(auto& field) {
      field("room", room);
      field("activeAt", activeAt);
      field("lastBetAt", lastBetAt);
      field("lastBetRate", lastBetRate);
      field("expelled", expelled);
    }
  };

  GetInfo::Reply welcome(Player& player, const GetInfo::Request& request);
  Bet::Reply bet(Player& player, const Bet::Request& request);
  GetBetRateInfo::Reply poll(Player& player, const GetBetRateInfo::Request& request);
  GetFlopInfo::Reply turnCards(Player& player, const GetFlopInfo::Request& request);
  protocol::ServerReply exit(Player& player, const protocol::RoomRequest& request);

  Visit visitOf(const Player& player, const protocol::RoomRequest& request) const;
  Visit activeVisitOf(const Player& player, const protocol::RoomRequest& request) const;
  Payout spin(Player& player, Visit& visit, Standing& standing);
  Amount playNeighbours(Player& player, Visit& visit);
  // Also records the expulsion in the visit, which the caller must then save.
  protocol::slots::Kick judgeIdleness(Visit& visit) const;
  protocol::slots::SlotRoomInfo info(Player& player, const Room& room, const Standing& standing);

  Floor& floor_;
  Hall& hall_;
  RecordStore<Visit> visits_;
};

}  // namespace server::slots
