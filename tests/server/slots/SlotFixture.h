// A player who may enter every slot room, and the orders that a slot screen sends.
#pragma once

#include "protocol/Slots.h"
#include "server/ServerFixture.h"
#include "server/slots/Staging.h"

namespace server::slots {

using namespace protocol::slots;
using namespace std::chrono_literals;

class SlotFixture : public ServerFixture {
protected:
  // At the top level, so that no level's reward disturbs the sums.
  SlotFixture() {
    editPlayer([](Player& player) {
      player.level = 50;
      player.chips = 10'000'000;
    });
  }

  GetInfo::Reply sitDown(int game) {
    EXPECT_TRUE(join(game).ok());
    auto reply = call<GetInfo>();
    gameId = game;
    base = reply.base.value();
    return reply;
  }

  Amount stake(int betRate = 1) const { return base.chips * base.lines * betRate; }
  Bet::Reply bet(int betRate = 1) { return call<Bet>({{}, betRate, base.lines}); }

  Bet::Reply betFor(Outcome outcome, int betRate = 1) {
    stageSpin(server(), me.account, gameId, outcome);
    return bet(betRate);
  }

  GetBetRateInfo::Reply poll(int betRate = 1) {
    wait(3s);
    return call<GetBetRateInfo>({{}, betRate});
  }

  SlotSeat ownSeat(const SlotRoomInfo& info) const {
    for (const SlotSeat& seat : info.seats) {
      if (seat.user.id == me.account) return seat;
    }
    throw std::runtime_error("the reply lacks the player's own seat");
  }

  int gameId = 0;
  SlotRoomBase base;
};

}  // namespace server::slots
