/*
 * Opens orders for chip packs and confirms them by the different requests a client may send.
 * Whichever confirmation comes first credits the order, and later ones only report it as paid. The
 * tests compare balances to show that a purchase counts once, also across restarts, and that
 * refused or lost ones give nothing.
 */
#include "protocol/Shop.h"
#include "server/ServerFixture.h"

namespace server {
namespace {

using namespace protocol;
using namespace std::chrono_literals;

class Purchases : public ServerFixture {
protected:
  static constexpr int kPack = 2;
  static constexpr Amount kPackChips = 800'000;

  OrderId open(int goods = kPack) { return call<GetBuyGoods>({{}, goods}).info.id; }
  // This is more than a question: asking about an open order also pays it.
  PurchaseReply check(const OrderId& id) { return call<GetOrderInfo>({{}, id}); }
  PurchaseReply handInReceipt(const OrderId& id, int product = kPack,
                              std::optional<std::string> token = "token") {
    return call<GetOrderByGC>(
        {{{}, id}, "store-order", std::to_string(product), std::move(token), "package"});
  }
  Amount gained() { return player().chips - chipsAtStart_; }

private:
  const Amount chipsAtStart_ = player().chips;
};

TEST_F(Purchases, EveryPackPaysWhatItsRowShowsAtEveryVipLevel) {
  for (int vipLevel = 1; vipLevel <= 5; ++vipLevel) {
    const auto reset = [vipLevel](Player& player) {
      player.vipLevel = vipLevel;
      player.chips = 0;
    };
    editPlayer(reset);
    const auto packs = call<GetShopInfo>().info;
    ASSERT_EQ(packs.size(), 6U);
    for (const ShopGoods& pack : packs) {
      // The reset is repeated for each pack because a purchase earns VIP experience. A level
      // gained from one pack would make the next pay more than the list fetched above shows.
      editPlayer(reset);
      // The cast drops any fraction, so a product of 49.5 would count as 49 chips.
      const auto shown = static_cast<Amount>(static_cast<double>(pack.goods.at(0).num) * pack.vipsale);
      EXPECT_EQ(check(open(pack.id)).user->chips, shown) << "pack " << pack.id << " at VIP " << vipLevel;
    }
  }
}

TEST_F(Purchases, AreCreditedOnceHoweverTheyAreConfirmed) {
  const OrderId id = open();
  EXPECT_EQ(gained(), 0);
  // The restarts show that both the open order and its paid state are kept in storage.
  restart();
  EXPECT_EQ(handInReceipt(id).info.state, OrderState::Paid);
  restart();
  EXPECT_TRUE(call<PayOrder>({{}, id}).ok());
  // Reporting a paid order as lost gets a good reply but does not undo the payment.
  EXPECT_TRUE(call<LoseState>({{{}, id}, 1}).ok());
  EXPECT_EQ(handInReceipt(id).info.state, OrderState::Paid);
  EXPECT_EQ(check(id).info.state, OrderState::Paid);
  EXPECT_EQ(gained(), kPackChips);
  EXPECT_EQ(player().vipExp, 50);
}

TEST_F(Purchases, OneThatTheStoreLostIsNeverCredited) {
  const OrderId id = open();
  call<LoseState>({{{}, id}});
  EXPECT_FALSE(call<PayOrder>({{}, id}).ok());
  // `check` would credit an open order, so this also shows that a lost one cannot be revived by
  // asking.
  EXPECT_EQ(check(id).info.state, OrderState::Lost);
  EXPECT_EQ(gained(), 0);
}

TEST_F(Purchases, WrongGoodsOrdersAndReceiptsAreRefused) {
  const OrderId id = open();
  const Session stranger = signInGuest("another-device");
  EXPECT_FALSE(call<GetBuyGoods>({{}, 77}).ok());
  EXPECT_FALSE(check({""}).ok());
  // The receipt names pack 3 while the order is for pack 2.
  EXPECT_FALSE(handInReceipt(id, kPack + 1).ok());
  EXPECT_FALSE(handInReceipt(id, kPack, std::nullopt).ok());
  EXPECT_FALSE(callAs<GetOrderInfo>(stranger, {{}, id}).ok());
  EXPECT_FALSE(callAs<LoseState>(stranger, {{{}, id}}).ok());
  EXPECT_EQ(gained(), 0);
  // This must come last, since it pays the order. It also proves that the stranger's `LoseState`
  // had no effect.
  EXPECT_EQ(check({id.text}).info.state, OrderState::Paid)
      << "the order is still open, also under its id as text";
}

TEST_F(Purchases, TheConfirmationBringsTheNewVipLevelAndItsFreeChips) {
  const OrderId id = open(3);
  const auto reply = check(id);
  EXPECT_EQ(reply.user->vipLv, 2);
  EXPECT_EQ(reply.user->vipLvUp, 1);
  EXPECT_EQ(reply.user->taskState, 1);
  EXPECT_EQ(reply.mrInfo->vip, 1.5);
  // The rise in level is told once, so a second look at the same order leaves it out.
  EXPECT_FALSE(check(id).user->vipLvUp);
}

}  // namespace
}  // namespace server
