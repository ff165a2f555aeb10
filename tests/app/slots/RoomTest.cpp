/*
 * Checks the slot room around its spins: entering it when the server fails or sends odd data,
 * choosing a rate, the menu, the seats, the debug keys and the poll. Replies are altered before
 * the request that fetches them, and the screen, the requests sent and the player's chips are then
 * compared. The parameterised tests leave a room with a bonus still unplayed, come back, and play
 * it at the rate it was won at.
 */
#include <fmt/format.h>

#include "app/animations/Samples.h"
#include "app/gex/ex.h"
#include "app/slots/SlotTest.h"
#include "app/views/Screens.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

using namespace protocol::slots;
using Room = SlotTest;

TEST_F(Room, ARoomThatDoesNotAnswerCanBeAskedAgainOrLeft) {
  enterLobby();
  // The failure and the later patch each spoil one reply, which is why the second join gets an
  // answer and "again" succeeds.
  game.line().fail("getInfo");
  joinGame(game::kLuckySevens, screen::kSlotLoading);
  game.untilShown("poorNetwork");
  game.tap("back");
  game.untilScreen(screen::kLobby);
  // The room was never entered, so going back has nothing to tell the server.
  EXPECT_EQ(sent("exitGame"), 0u);

  game.line().patch("getInfo", R"({"base": null})");
  joinGame(game::kLuckySevens, screen::kSlotLoading);
  game.untilShown("poorNetwork");
  game.tap("again");
  game.untilScreen(screen::kSlots);
}

// A game that the server names and this version lacks is not dressed as another; it is no fault of ours.
// A game that this version has no machine for gets no room at all: see the lobby's joins.
TEST_F(Room, AnOddBaseStillGivesAScreen) {
  enterLobby();
  // 1e18 chips, 2e9 lines and a rate of 2e9 multiply to 4e36, while a signed 64-bit integer ends
  // near 9.2e18. The spin must count as too dear and open the shop, not wrap round to something
  // affordable.
  game.line().patch("getInfo", R"({"base": {"bets": [1, 2000000000], "chips": 1e18, "lines": 2000000000}})");
  joinGame(game::kLuckySevens, screen::kSlots);
  game.tap("maxbetBtn");
  game.tap("spinBtn");
  EXPECT_TRUE(game.isShown("ShopBox"));
  EXPECT_THAT(game.stage().assets().missing(), testing::IsEmpty());
}

TEST_F(Room, TheChosenRateIsToldToTheRoomAndPaidByTheNextSpin) {
  enterRoom();
  game.tap("maxbetBtn");
  // stake() is the price at rate 1 and does not follow the chosen rate, hence the factors here and
  // below.
  EXPECT_EQ(game.text("curRateLabel"), ex::getMoneyStr(10 * stake()));
  // At the top rate the button can no longer be tapped, and reach() throws for it.
  EXPECT_THROW(game.reach("maxbetBtn"), std::runtime_error);

  game.tap("curRateBtn");
  EXPECT_EQ(game.text("rate3"), ex::getMoneyStr(3 * stake()));
  EXPECT_EQ(game.text("rateBet3"), ex::getMoneyStr(3 * room().mGameBase.chips));
  // A tap beside the entries must leave the list open, since the next line still picks from it.
  game.tap(engine::Vec2{800, 370});
  game.tap("rateBtn3");
  EXPECT_FALSE(game.isShown("rateListBack"));
  // Choosing a rate tells the room at once, through the same request that polls it.
  EXPECT_EQ(lastRequest<GetBetRateInfo>().betRate, 3);

  const Amount before = user().chips;
  game.tap("spinBtn");
  // The price leaves the chips at the tap, before the reels stop.
  EXPECT_EQ(user().chips, before - 3 * stake());
  // Raising the rate while the reels roll must not reach the bet under way, which stays at 3.
  game.tap("maxbetBtn");
  untilStopped();
  EXPECT_EQ(lastRequest<Bet>().betRate, 3);
}

TEST_F(Room, TheMenuSwitchesTheSoundAndOpensTheThemesHelp) {
  enterRoom(game::kSeaBed);
  game.tap("seting");
  EXPECT_EQ(game.node("soud_boll").position().x, 102);
  game.tap("soundsBtn");
  EXPECT_EQ(game.node("soud_boll").position().x, 81);
  // Both pictures remain in place; the one drawn later covers the other.
  EXPECT_TRUE(game.node("soud_red").isDrawnAfter(game.node("soud_green")));
  EXPECT_FALSE(game.app().audio().isEffectOpen());

  game.tap("viewBtn");
  EXPECT_FALSE(game.isShown("menuBack"));
  EXPECT_THAT(game.picture("pageImg2"), testing::EndsWith(theme().help_img + "2.jpg"));
  game.drag({800, 270}, {200, 270});
  // Right after the drag the first page is still the current one; the index changes once the page
  // has settled.
  EXPECT_TRUE(game.isShown("index1"));
  game.wait(0.4);
  EXPECT_TRUE(game.isShown("index2"));
  EXPECT_FALSE(game.isShown("index1"));
  game.tap(engine::Vec2{890, 500});
  EXPECT_FALSE(game.find("PV"));
}

TEST_F(Room, TheCardsFollowTheSeatsWithTheOwnPlaceLeftOut) {
  enterRoom(game::kHiddenEmpire);
  rewriteNext<GetBetRateInfo>([this](auto& reply) {
    // The seats come out of order, and the own one is number 3. The other places 1, 2, 4 and 5
    // fill cards 1 to 4, so Eve at place 5 is on card 4, and card 3 stands for the empty place 4.
    reply.info.seats = {
        {.no = 5, .user = {.id = "e", .name = "Eve"}, .scatterRoomed = 9, .bonusesType = BonusType::Scatter},
        {.no = 3, .user = {.id = user().id, .name = "Me", .wins = 1'234'567}, .scatterRoomed = 2500},
        {.no = 1, .user = {.id = "a", .name = "Ann"}}};
  });
  untilPolled();
  EXPECT_EQ(game.text("seatUser1/seatName"), "Ann");
  EXPECT_EQ(game.picture("seatUser3"), "item_solt_1017.png");
  EXPECT_FALSE(game.isShown("seatUser3/seatName"));
  EXPECT_EQ(game.text("seatUser4/seatName"), "Eve");
  EXPECT_EQ(game.text("nameLabel"), "Me");
  EXPECT_EQ(game.text("winsTxt"), "1M");
  // One sound for each of the two other players; the own seat makes none.
  EXPECT_EQ(heard(theme().music.other), 2);
  EXPECT_EQ(game.text("myscatterName"), "Eve");
  // The name is that of the seat with the scatter bonus, while the amount is the own seat's 2500,
  // not Eve's 9.
  EXPECT_EQ(game.text("myscatterchips"), "2.5K");

  game.tap("seatUser1/seatIcon");
  EXPECT_EQ(game.app().otherUser().name, "Ann");
}

TEST_F(Room, TheDebugKeysShowThePopupsAndHandTheScreenBack) {
  enterRoom();
  // Each popup is closed before the next key. The spin after them proves that the screen takes
  // input again.
  script("key S\nwait 2\nexpect #1889/winNum 8,888\ntap layoutContrller\nwait 2");
  script("key D\nwait 2\nexpect #1869/num 3,000,000\ntap #1869/returnBtn");
  spin(Outcome::Loss);
  script("key F\nuntil screen CueScene");
  // Going to the card game's screen does not count as leaving the room.
  EXPECT_EQ(sent("exitGame"), 0u);
}

TEST_F(Room, ItsLightsPulseSweepAndTwinkle) {
  using samples::Property;
  // Opacities are parts of 255: 102 is 40 percent, 204 is 80, and 76 is 30 percent rounded down.
  samples::expectSamples(game.showLayout(MainScene::RESOURCE_FILENAME),
                         {{147, "Sprite_2", Property::Opacity, {102}},
                          {101, "sweep_light1", Property::Opacity, {76}},
                          {126, "sweep_light1", Property::Position, {515, 510}},
                          {120, "sweep_light2", Property::Opacity, {204}},
                          {0, "star3", Property::Opacity, {255}},
                          {166, "star3", Property::Scale, {0.7, 0.7}},
                          {200, "spark1_3", Property::Rotation, {90}},
                          {226, "spark1_3", Property::Opacity, {0}}},
                         0.01);
}

TEST_F(Room, ThePollOpensOneOfferWarnsAndExpels) {
  enterRoom();
  game.line().always("getBetRateInfo", R"({"ispush": 1, "giftReward": 90000, "kick": 1})");
  untilPolled();
  // Counted with the offer open, so that a second box from the repeated offer would show as one
  // child more.
  const std::size_t children = game.app().runningView()->children().size();
  game.wait(1);
  // A second after the offer opened, its clock has gone one below 1:30.
  EXPECT_EQ(game.text("pushTime"), "01:29");
  EXPECT_TRUE(game.isShown("#10055"));
  EXPECT_TRUE(game.isShown("kickShow"));

  game.line().always("getBetRateInfo", R"({"ispush": 1, "giftReward": 90000})");
  untilPolled();
  EXPECT_EQ(game.app().runningView()->children().size(), children);
  // A reply without kick takes the warning away, and only kick 2 puts the player out.
  EXPECT_FALSE(game.isShown("kickShow"));

  game.line().always("getBetRateInfo", R"({"kick": 2})");
  game.untilScreen(screen::kKickedOut);
  EXPECT_EQ(sent("exitGame"), 1u);
}

// A room is entered again at the rate that its free spins or card game were won at, the top one included,
// where the maximum bet is greyed before the screen binds it.
class Unfinished : public SlotTest, public testing::WithParamInterface<std::tuple<Outcome, int>> {
protected:
  // Places count from 1, as the buttons' names do.
  void chooseRate(int place) {
    game.tap("curRateBtn");
    game.tap(fmt::format("rateBtn{}", place));
  }
  void leaveAndReturn() {
    // Read while the room is still open, because the same game is joined again from the lobby.
    const int gameId = room().mGameID;
    game.tap("menuBtn");
    game.untilScreen(screen::kLobby);
    joinGame(gameId, screen::kSlots);
    // Requests from the first visit must not count, as the test waits for the first bet after the
    // return.
    forget();
  }
};

// Range leaves out its end, so the places are 1 to 5: ten cases with the two bonuses.
INSTANTIATE_TEST_SUITE_P(AtEachRate, Unfinished,
                         testing::Combine(testing::Values(Outcome::FreeSpins, Outcome::CardGame),
                                          testing::Range(1, 6)));

TEST_P(Unfinished, BonusOpensItsRoomAgainAndIsPlayed) {
  const auto [bonus, place] = GetParam();
  // The only machines of their bonus.
  enterRoom(bonus == Outcome::FreeSpins ? game::kCandyTown : game::kHolyDragon);
  chooseRate(place);
  // Place 1 is index 0 of bets.
  const int rate = room().mGameBase.bets.at(static_cast<std::size_t>(place - 1));
  spin(bonus);
  leaveAndReturn();

  EXPECT_EQ(room().mGameBase.betRate, rate);
  EXPECT_EQ(game.text("curRateLabel"), ex::getMoneyStr(rate * stake()));
  // 10 is the top rate, where nothing higher is left to choose.
  EXPECT_EQ(dynamic_cast<engine::Button&>(game.node("maxbetBtn")).isEnabled(), rate != 10);
  const Amount chips = user().chips;
  const int freeSpins = room().mGameInfo.freeSpin;
  if (bonus == Outcome::CardGame) {
    // The spin button takes up the waiting card game.
    game.tap("spinBtn");
    game.untilShown("showflop");
  } else {
    game.tap("freeSpinBtn");
    game.until([this] { return sent("bet") > 0; }, "a free spin");
    EXPECT_EQ(lastRequest<Bet>().betRate, rate);
    untilStopped();
    EXPECT_EQ(room().mGameInfo.freeSpin, freeSpins - 1);
    // A free spin costs nothing, so the chips may grow with a win but not shrink.
    EXPECT_GE(user().chips, chips);
  }
}

}  // namespace
}  // namespace app::solt1
