// What free play and the tournament share: the machines, their pools, and how a bet is taken and answered.
#pragma once

#include <vector>

#include "server/frame/Hall.h"
#include "server/slots/Standing.h"

namespace server::slots {

class Floor {
public:
  explicit Floor(Hall& hall);

  Hall& hall() const { return hall_; }
  const SlotTables& tables() const { return tables_; }
  const std::vector<Machine>& machines() const { return machines_; }
  const Machine& machine(int gameId) const;
  Standings& standings() { return standings_; }

  /// As the crowd at the other tables has left them by now.
  Pools loadPools(const Machine& machine);
  void savePools(const Machine& machine, const Pools& pools);

  /// These two refuse what the machine does not offer.
  void checkRate(int betRate) const;
  void checkBet(const Machine& machine, const protocol::slots::Bet::Request& bet) const;
  /// Spins, moves the chips and books the round. Refuses a player who cannot pay.
  Payout takeBet(Player& player, const Machine& machine, int betRate, Standing& standing);

  void describe(const Machine& machine, protocol::LobbyGame& listing);
  protocol::slots::SlotRoomBase base(const Machine& machine, int betRate) const;
  /// What the reels and the paylines show; the rest of the reply is the room's.
  static protocol::slots::Bet::Reply show(const Machine& machine, const Payout& payout);

private:
  struct StoredPools {
    Pools pools;
    Milliseconds crowdPlayedUntil = 0;

    void fields(auto& field) {
      field("pools", pools);
      field("crowdPlayedUntil", crowdPlayedUntil);
    }
  };

  Milliseconds crowdPace() const { return tables_.room.crowdSpinEvery * kSecond; }
  Milliseconds lastCrowdSpin() const { return hall_.now() - hall_.now() % crowdPace(); }

  Hall& hall_;
  SlotTables tables_;
  std::vector<Machine> machines_;
  Standings standings_;
  RecordStore<StoredPools> pools_;
};

}  // namespace server::slots
