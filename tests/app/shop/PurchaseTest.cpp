/*
 * Buys chip packs in the shop and the special offer, and follows each purchase from the button
 * through the orders sent to the server's balance. The phone and the desktop confirm a pack with
 * different orders, so the main cases run once on each host. The offer sends the same orders on
 * both. Cases with failed, lost, late or odd answers check that chips are credited once the server
 * has taken the payment, whatever the boxes manage to show. Most tests clear the record before
 * buying, so that orders() lists one purchase alone.
 */
#include "app/gex/ex.h"
#include "app/views/shop/GiftsInfo.h"
#include "platform/host/StandInHost.h"
#include "support/OnEitherHost.h"

namespace app {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr Amount kStartChips = 200'000;
constexpr Amount kSecondPack = 800'000;   // In cell5, for $4.99.
constexpr Amount kThirdPack = 1'800'000;  // In cell4; it reaches VIP level 2.
constexpr Amount kFirstOffer = 1'800'000;

/// An owner that only notes what its boxes tell it.
struct Listener final : View {
  using View::View;
  // Keeps views, not copies, so the text behind an event's name must outlive this listener.
  void onBoxEvent(const BoxEvent& event) override { heard.push_back(event.name); }

  std::vector<std::string_view> heard;
};

class Buying : public support::GameTest {
protected:
  // The offer arrives with a poll after the lobby opens, and tests that press pushBtn at once need
  // it to be there.
  explicit Buying(drive::Options options = {}) : GameTest(std::move(options)) {
    enterLobby();
    game.until([this] { return netData().mGiftsInfo.id != 0; }, "an offer");
  }

  void openShop() {
    script("tap shopBtn\nuntil cell1\nwait 0.1");
    // Drops the orders sent while the shop was filling, so that a test sees its purchase alone.
    forget();
  }

  void tapAndSettle(std::string_view button) {
    game.tap(button);
    game.wait(0.7);
  }

  /// The orders sent, without the lobby's polls.
  std::vector<std::string> orders() {
    std::vector<std::string> names = requests();
    // Polls run on their own clock and would otherwise turn up at random places in the expected
    // order lists.
    for (const char* poll : {"getLobbyInfo", "getNetMailNum", "getFBRequestNum"}) std::erase(names, poll);
    return names;
  }

  std::int64_t counter(std::string_view key) { return game.app().config().counter(key); }
};

class BuyingOnEitherHost : public support::OnEitherHost<Buying> {
protected:
  // The order that confirms a shop pack. The offer does not use it: it sends payOrder and then
  // getOrderInfo on both hosts.
  static std::string packCheck() { return onPhone() ? "getOrderByGC" : "getOrderInfo"; }

  void expectChipsAfterRestart(Amount chips) {
    // A restart throws away what the client had counted up, so the balance read afterwards has to
    // come from the server.
    game.restart();
    enterLobby();
    EXPECT_EQ(user().chips, chips);
  }
};

// Bool() yields false and true, so each TEST_P below runs once per host.
INSTANTIATE_TEST_SUITE_P(, BuyingOnEitherHost, testing::Bool(), BuyingOnEitherHost::hostName);

TEST_P(BuyingOnEitherHost, APaidPackIsCreditedCountedAndKept) {
  openShop();
  tapAndSettle("cell5");
  EXPECT_THAT(orders(), ElementsAre("getBuyGoods", packCheck(), "getShopInfo"));
  EXPECT_THAT(sounds(), Contains("cm.mp3"));
  EXPECT_EQ(game.text("ShopBox/chipsTxt"), "1,000,000");

  // The second pack lifts the player to VIP level 2 but is itself still credited at the old rate,
  // 800,000. Only the list fetched afterwards shows the raised 1,000,000.
  tapAndSettle("cell5");
  EXPECT_TRUE(game.isShown("ShopBox/VIPLevelUp"));
  EXPECT_EQ(game.text("ShopBox/viplv"), "2");
  EXPECT_EQ(game.text("goods5"), "1,000,000");
  EXPECT_EQ(counter("giftid2"), 2);
  // Counted in cents: two packs at $4.99 make 998, and the phone's message gives the same sum as
  // $9.98.
  EXPECT_EQ(counter("gift2"), 998);
  if (onPhone()) {
    EXPECT_THAT(lastHostArgs("setFlurryMsg"), ElementsAre("Goods", "$9.98-2"));
  }

  script("tap ShopBox/returnBtn\nwait 1.2\nexpect chipsTxt 1,800,000");
  expectChipsAfterRestart(kStartChips + 2 * kSecondPack);
}

TEST_P(BuyingOnEitherHost, APaidOfferIsCreditedAndCloses) {
  game.tap("pushBtn");
  forget();
  tapAndSettle("giftsBtn1");
  EXPECT_THAT(orders(), ElementsAre("getBuyGoods", "payOrder", "getOrderInfo"));
  EXPECT_FALSE(game.isShown("GiftsInfo"));
  EXPECT_EQ(counter("Gift"), 1);
  if (onPhone()) {
    EXPECT_THAT(lastHostArgs("setFlurryMsg"), ElementsAre("Gift", "101-1"));
  }

  script("wait 1.2\nexpect chipsTxt 2,000,000");
  expectChipsAfterRestart(kStartChips + kFirstOffer);
}

TEST_P(BuyingOnEitherHost, AFailedPurchaseCreditsNothingAndCanBeTriedAgain) {
  const auto failOnce = [this](std::string_view button, std::string_view desktopOrder) {
    // The phone's store refuses with code 7, which must reach the server as the state of
    // loseState. On the desktop there is no such report; the named order fails instead.
    onPhone() ? game.phone().failNextPurchase(7) : game.line().fail(desktopOrder);
    tapAndSettle(button);
    if (onPhone()) {
      EXPECT_EQ(lastRequest<protocol::LoseState>().state, 7);
    }
    EXPECT_EQ(serverPlayer().chips, kStartChips);
    // The button must still be there, since the second attempt goes through it.
    EXPECT_TRUE(game.isShown(button));
  };
  game.tap("pushBtn");
  failOnce("giftsBtn1", "payOrder");
  game.tap("closeGiftsBtn1");
  openShop();
  failOnce("cell5", "getOrderInfo");
  // A failed purchase must not enter the local counters either, for the offer or for the pack.
  EXPECT_EQ(counter("Gift") + counter("giftid2"), 0);

  tapAndSettle("cell5");
  EXPECT_EQ(user().chips, kStartChips + kSecondPack);
}

TEST_P(BuyingOnEitherHost, ALostReplyLosesNoChips) {
  // The server carries out the order and only its answer goes missing, so the chips must be there
  // after a restart although the client was not told.
  game.line().loseReply("payOrder");
  game.tap("pushBtn");
  tapAndSettle("giftsBtn1");
  EXPECT_TRUE(game.isShown("TipsBox"));
  game.untilGone("GiftsInfo");

  openShop();
  game.line().loseReply(packCheck());
  tapAndSettle("cell5");
  // Without the answer to its check the shop does not celebrate.
  EXPECT_THAT(sounds(), Not(Contains("cm.mp3")));
  // The offer has raised the VIP level, and with it the pack by a quarter.
  expectChipsAfterRestart(kStartChips + kFirstOffer + kSecondPack * 5 / 4);
}

TEST_P(BuyingOnEitherHost, WithTheOfferOverTheShopEachPurchaseBelongsToItsBox) {
  openShop();
  open<GiftsInfo>();
  tapAndSettle("giftsBtn1");
  // The shop beneath must not take the offer's purchase for its own: it neither refreshes its list
  // nor plays its sound.
  EXPECT_THAT(orders(), ElementsAre("getBuyGoods", "payOrder", "getOrderInfo"));
  EXPECT_THAT(sounds(), Not(Contains("cm.mp3")));

  forget();
  tapAndSettle("cell5");
  EXPECT_THAT(orders(), ElementsAre("getBuyGoods", packCheck(), "getShopInfo"));
  EXPECT_EQ(game.text("ShopBox/chipsTxt"), ex::getMoneyStr1(serverPlayer().chips));
  EXPECT_EQ(counter("Gift"), 1);
}

TEST_P(BuyingOnEitherHost, AnUnpaidCheckRefreshesTheShopAndClosesTheOffer) {
  // Both names are needed: the pack's check differs by host, and the offer uses getOrderInfo on
  // either.
  for (const char* check : {"getOrderInfo", "getOrderByGC"})
    game.line().always(check, R"({"info": {"state": 0}})");
  openShop();
  tapAndSettle("cell5");
  EXPECT_THAT(orders(), ElementsAre("getBuyGoods", packCheck()));
  // The server has credited the pack, and the shop shows that balance although the check reported
  // it as unpaid.
  EXPECT_EQ(game.text("ShopBox/chipsTxt"), "1,000,000");
  game.tap("ShopBox/returnBtn");

  auto& owner = open<Listener>();
  owner.open<GiftsInfo>();
  // Closing the offer by hand tells the owner nothing. The one event expected below comes from the
  // unpaid purchase.
  game.tap("closeGiftsBtn1");
  owner.open<GiftsInfo>();
  script("tap giftsBtn1\nuntil gone GiftsInfo");
  EXPECT_THAT(owner.heard, ElementsAre("ShopBoxClose"));
  EXPECT_EQ(counter("Gift") + counter("giftid2"), 0);
}

TEST_F(Buying, TheStoresAnswerReachesTheServerAfterItsBoxHasClosed) {
  openShop();
  // The box is closed 0.05 s after the tap, before the store has answered. The check must still go
  // out, but there is no shop left to fetch a new list.
  script("tap cell5\nwait 0.05\ntap ShopBox/returnBtn\ntap pushBtn\nwait 0.5");
  EXPECT_THAT(orders(), ElementsAre("getBuyGoods", "getOrderByGC"));
  EXPECT_TRUE(game.isShown("GiftsInfo"));

  forget();
  script("tap giftsBtn1\nwait 0.05\ntap closeGiftsBtn1\nwait 0.5");
  EXPECT_THAT(orders(), ElementsAre("getBuyGoods", "payOrder"));
  EXPECT_EQ(serverPlayer().chips, kStartChips + kSecondPack + kFirstOffer);
}

TEST_F(Buying, TwoPaymentsAtTheStoreKeepTheirOwnOrders) {
  openShop();
  // The second payment starts while the first is still open. Mixed-up orders would show in the
  // counters, which hold 499 and 999 cents for the two packs.
  script("tap cell5\nwait 0.05\ntap cell4\nwait 1");
  EXPECT_EQ(user().chips, kStartChips + kSecondPack + kThirdPack);
  EXPECT_EQ(counter("gift2"), 499);
  EXPECT_EQ(counter("gift3"), 999);
}

TEST_F(Buying, OddAnswersOfTheStoreDoNoHarm) {
  openShop();
  game.callHostEntry(entry::kBought, "not JSON");
  game.callHostEntry(entry::kNotBought, "cancelled");
  // The two answers together cause a single order, and it carries no state, since neither gives a
  // readable code.
  EXPECT_THAT(orders(), ElementsAre("loseState"));
  EXPECT_EQ(lastRequest<protocol::LoseState>().state, std::nullopt);
}

TEST_F(Buying, TheShopShowsOnlyTheLatestListAndTheFullMarkComesAndGoes) {
  editPlayer([](server::Player& player) { player.vipLevel = 5, player.vipExp = 15'000; });
  game.until([this] { return user().vipLv == 5; }, "the next poll");
  openShop();
  EXPECT_TRUE(game.isShown("expSp1") && game.isShown("cell6"));
  EXPECT_FALSE(game.isShown("vipexpLayout"));

  game.line().patch("getOrderByGC", R"({"user": {"vipLv": 3, "vipExp": 350, "vipExpMax": 1000}})");
  // The second entry has no goods, and the list is shorter than before. 12,345 * 1.5 = 18,517.5 is
  // shown as 18,517, and prices are in cents, so 100000 becomes $1000.00. The bar shows what is
  // missing to the next level: 1000 - 350 = 650.
  game.line().patch("getShopInfo", R"({"info": [
      {"id": 3, "price": 100000, "vipsale": 1.5, "goods": [{"num": 12345}, {"num": 1500}]},
      {"id": 4, "price": 99, "vipsale": 2}]})");
  tapAndSettle("cell6");
  script(R"(expect price_value1 12,345
            expect sale1 1.5
            expect goods1 18,517
            expect vipsale1 1500
            expect price1 $1000.00
            expect sale2 2
            expect goods2 0
            expect price2 $0.99
            expect ShopBox/expText 350/1000
            expect vipbar_exp 650
            expect vipbar_lv 4)");
  // Cells of the earlier, longer list must be gone, and so must the mark of a full level.
  EXPECT_FALSE(game.isShown("cell3") || game.isShown("expSp1"));
  EXPECT_TRUE(game.isShown("vipexpLayout") && game.isShown("ShopBox/expText"));
}

TEST_F(Buying, TheStarterMarkLiesOnItsPackWithinTheBoard) {
  openShop();
  const engine::Node& mark = game.node("starter");
  const engine::Node& pack = game.node("cell6");
  // Node origins are their lower left corners, so comparing world positions works whatever the
  // parents are.
  const auto left = [](const engine::Node& node) { return node.toWorld({0, 0}).x; };
  const auto bottom = [](const engine::Node& node) { return node.toWorld({0, 0}).y; };
  EXPECT_GE(left(mark), left(pack));
  EXPECT_GE(bottom(mark), bottom(pack));
  EXPECT_LE(mark.toWorld(mark.size().corner()).y, pack.toWorld(pack.size().corner()).y);
}

TEST_F(Buying, TheOfferShowsItsCardUntilItsTimeIsUp) {
  script("tap pushBtn\nexpect price1 $9.99\nexpect nowprice1 2.99\nexpect percent1 70%\ntap closeGiftsBtn1");

  // The gift type picks the card, whose labels end in the same digit. The remaining 1500 ms are
  // shown rounded up as 00:02, and the wait of 1.6 s passes their end.
  game.line().always("getLobbyInfo", R"({"gift": {"giftType": 2}, "giftReward": 1500})");
  game.until([this] { return netData().mGiftsInfo.giftType == 2; }, "the next poll");
  script(R"(tap pushBtn
            expect percent2 70
            expect nowprice2 $2.99
            expect chips2 1,800,000
            expect vipExp2 + 100
            expect giftReward2 00:02
            wait 1.6)");
  EXPECT_FALSE(game.isShown("GiftsInfo"));

  netData().mPushTime = 60;
  // Time left on the button is not enough: with the offer itself emptied, nothing may open.
  netData().mGiftsInfo = {};
  script("tap pushBtn\nwait 0.05");
  EXPECT_FALSE(game.isShown("GiftsInfo"));
}

}  // namespace
}  // namespace app
