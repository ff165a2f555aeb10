/*
 * Follows a special offer from its first showing in the lobby to its end by time or purchase. The
 * lobby request brings out a new offer when one is due, while a room only reports on the one
 * already running. The order of `poll` and `pushInRoom` therefore matters in these tests.
 */
#include "protocol/Shop.h"
#include "server/ServerFixture.h"
#include "server/frame/Hall.h"

namespace server {
namespace {

using namespace protocol;
using namespace std::chrono_literals;

class Offers : public ServerFixture {
protected:
  GetLobbyInfo::Reply poll() { return call<GetLobbyInfo>(); }

  OfferPush pushInRoom() {
    OfferState state;
    server().transact(
        [&](Hall& hall) { state = hall.services.offerForRoom(*hall.players.findByAccount(me.account)); });
    return state.ispush;
  }
};

TEST_F(Offers, CountDownAcrossARestartAndMakeWayForTheNextAfterARest) {
  const auto first = poll();
  EXPECT_EQ(first.ispush, OfferPush::Available);
  wait(1min);
  restart();
  // The time left is in milliseconds and goes on falling while the server restarts.
  EXPECT_EQ(poll().giftReward, first.giftReward - 60'000);

  // Brings the total to 45 minutes, after which the offer can be neither seen nor bought.
  wait(44min);
  EXPECT_EQ(poll().ispush, OfferPush::None);
  EXPECT_FALSE(call<GetBuyGoods>({{}, first.gift.id}).ok());

  wait(5min);
  // Asked before the lobby is polled, because that poll starts the next offer.
  EXPECT_EQ(pushInRoom(), OfferPush::None) << "a room cannot show what a new offer holds";
  EXPECT_NE(poll().gift.giftType, first.gift.giftType);
  EXPECT_FALSE(call<GetBuyGoods>({{}, first.gift.id}).ok());
}

TEST_F(Offers, PayWhatTheCardShowsAndEndWhenBought) {
  // The level is set before the poll, so that the card is made for level 3 and its chips must be
  // paid as shown, with nothing added.
  editPlayer([](Player& player) { player.vipLevel = 3; });
  const auto before = poll();
  const OrderId id = call<GetBuyGoods>({{}, before.gift.id}).info.id;
  EXPECT_TRUE(call<PayOrder>({{}, id}).ok());
  const auto reply = call<GetOrderInfo>({{}, id});
  EXPECT_EQ(reply.user->chips, before.user->chips + before.gift.chips);
  EXPECT_EQ(reply.user->vipExp, before.gift.vipExp);
  EXPECT_EQ(poll().ispush, OfferPush::None);
}

TEST_F(Offers, OneThatEndsDuringThePaymentIsHonouredAndLeavesTheNextRunning) {
  const auto before = poll();
  const OrderId id = call<GetBuyGoods>({{}, before.gift.id}).info.id;
  wait(1h);
  // By now the first offer has run out, and this poll starts another. Paying the old order must
  // credit the old offer's chips without ending the new one.
  poll();
  call<PayOrder>({{}, id});
  EXPECT_EQ(player().chips, before.user->chips + before.gift.chips);
  EXPECT_EQ(poll().ispush, OfferPush::Available);
}

TEST_F(Offers, ARoomOpensOneOnlyNearItsEndAndOnceADay) {
  const auto countOpenings = [this] {
    poll();
    EXPECT_EQ(pushInRoom(), OfferPush::Available);
    int openings = 0;
    // Fifty minutes outlast the offer and the rest after it, so the poll of the next count finds a
    // new one.
    for (int minute = 0; minute < 50; ++minute) {
      wait(1min);
      if (pushInRoom() == OfferPush::OpenNow) ++openings;
    }
    return openings;
  };
  EXPECT_EQ(countOpenings(), 1);
  // The second offer runs on the same day and must not open by itself. After 24 hours one may do
  // so again.
  EXPECT_EQ(countOpenings(), 0);
  wait(24h);
  EXPECT_EQ(countOpenings(), 1);
}

}  // namespace
}  // namespace server
