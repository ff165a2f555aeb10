/*
 * Opens the profile panel in its three forms and checks what it shows, lets the player edit and
 * keeps. The player's own panel is reached through the lobby and talks to the server for names and
 * purchases; the two seat panels are opened directly on a made-up rival. Each test starts in the
 * lobby, because the fixture's constructor enters it, and most read the result from the nodes on
 * screen.
 */
#include "app/views/roulette/InfoBox.h"
#include "app/views/solt1/InfoBox.h"
#include "engine/Nodes.h"
#include "protocol/Profile.h"
#include "support/OnEitherHost.h"

namespace app {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class Profile : public support::GameTest {
protected:
  explicit Profile(drive::Options options = {}) : GameTest(std::move(options)) { enterLobby(); }

  View& screenView() { return dynamic_cast<View&>(*game.app().runningView()); }
  std::string typed(std::string_view field) {
    return dynamic_cast<engine::TextField&>(game.node(field)).text();
  }
  std::size_t listedGames() { return dynamic_cast<engine::ListView&>(game.node("statisticeLV")).itemCount(); }

  // Needs the panel to be open. Backspace is repeated until the field itself reads empty, so the
  // length of the old name doesn't matter.
  void clearName() {
    script("tap editNameBtn\ntap nameInput");
    while (!typed("nameInput").empty()) script("key Backspace");
  }

  static protocol::UserInfo rival() {
    return {.name = "Rival",
            .pic = 40,
            .lv = 12,
            .exp = 30,
            .expMax = 0,
            .flags = "JP",
            .vipLv = 3,
            .statisticsInfo = {{{1, 1000, 400, 1'234'567, 9000}, {6, 5}, {0, 1005}, {1008, 0}, {777, 1}}}};
  }
};

using ProfileOnEitherHost = support::OnEitherHost<Profile>;

INSTANTIATE_TEST_SUITE_P(, ProfileOnEitherHost, testing::Bool(), ProfileOnEitherHost::hostName);

TEST_P(ProfileOnEitherHost, ANewNameAndAvatarAreShownAndKept) {
  game.tap("userBtn");
  clearName();
  script("type Zoë Müller\ntap confirmBtn\nwait 0.1");
  // Ten characters were typed and eight are kept. The cut falls between characters, not inside
  // one: the kept name takes ten bytes in UTF-8, as ë and ü take two each.
  EXPECT_EQ(typed("nameInput0"), "Zoë Müll");

  script("tap headBtn\ntap headLV/@1/btn3");
  EXPECT_FALSE(game.isShown("headBack"));
  game.wait(0.1);
  EXPECT_THAT(game.picture("InfoBox/head"), EndsWith("1-7.png"));
  EXPECT_THAT(game.picture("top/head"), EndsWith("1-7.png"));

  game.restart();
  enterLobby();
  // Read after a restart and a new sign-in, so the values come from what was stored and not from
  // the panel's fields.
  EXPECT_EQ(user().name, "Zoë Müll");
  EXPECT_EQ(user().pic, 7);
}

TEST_F(Profile, AnEditThatIsEmptyCancelledOrLostLeavesTheName) {
  game.tap("userBtn");
  const std::string name = typed("nameInput0");
  clearName();
  // Enter on an empty field puts the old name back.
  script("key Enter");
  EXPECT_EQ(typed("nameInput"), name);
  game.tap("cancelBtn");

  clearName();
  script("type Ann\ntap cancelBtn");
  EXPECT_EQ(sent("modifyName"), 0);
  // The cancelled text is still in the editor: confirming without typing sends "Ann". As that
  // request fails, the panel must go on showing the old name.
  script("fail modifyName\ntap editNameBtn\ntap confirmBtn\nuntil TipsBox");
  EXPECT_EQ(lastRequest<protocol::ModifyName>().name, "Ann");
  EXPECT_EQ(typed("nameInput0"), name);
}

TEST_P(ProfileOnEitherHost, APackFromThePanelsShopShowsOnThePanelAndIsCelebratedOnce) {
  script(R"(tap userBtn
            tap InfoBox/goodsBtn
            until cell4
            tap cell4
            until ShopBox/VIPLevelUp
            wait 0.1
            tap ShopBox/returnBtn
            expect InfoBox/chips 2,000,000
            expect lv 2
            tap InfoBox/returnBtn
            wait 0.1)");
  EXPECT_THAT(sounds(), Contains("VIPLVup.mp3").Times(1));
}

TEST_F(Profile, TheOfferRefreshesThePanelAndTakesTheFullMarkAway) {
  // A full VIP bar brings up the mark expSp. The purchase lifts the player to VIP level 2, where
  // the bar is no longer full, so the text and the bar take the mark's place.
  user().vipExp = user().vipExpMax;
  game.tap("userBtn");
  EXPECT_TRUE(game.isShown("InfoBox/expSp"));
  script("tap InfoBox/pushBtn\ntap giftsBtn1\nuntil gone GiftsInfo");
  script("expect InfoBox/chips 2,000,000\nexpect lv 2");
  EXPECT_FALSE(game.isShown("InfoBox/expSp"));
  EXPECT_TRUE(game.isShown("InfoBox/expText") && game.isShown("vipexpLayout"));
  // The wait leaves time for a second celebration to be heard, if closing the panel set one off.
  script("tap InfoBox/returnBtn\nwait 4");
  EXPECT_THAT(sounds(), Contains("VIPLVup.mp3").Times(1));
}

TEST_F(Profile, TheSoundSwitchFlipsEachSettingAndItsKnobFollowsTheMusic) {
  // Effects start off and music on, so one tap must turn them opposite ways. That the click is
  // heard shows that effects are now on, while the knob stands where the music, now off, puts it.
  game.app().ports().store.setBool("sound", false);
  script("tap userBtn\ntap InfoBox/seting");
  forget();
  game.tap("InfoBox/soundsBtn");
  EXPECT_FALSE(game.app().audio().isMusicOpen());
  EXPECT_THAT(sounds(), ElementsAre("common_sound.mp3"));
  EXPECT_EQ(game.node("InfoBox/soud_boll").position().x, 137);
  EXPECT_TRUE(game.node("InfoBox/soud_red").isDrawnAfter(game.node("InfoBox/soud_green")));
  script("tap InfoBox/lobbyBtn\nuntil gone InfoBox");
}

TEST_F(Profile, ASlotSeatIsSilentReadOnlyAndListsThePlayedSlots) {
  solt1::InfoBox::openFor(screenView(), rival());
  // Forgotten only after the panel has opened, so the silence checked below is that of the taps
  // and of closing.
  forget();
  script(R"(expect lvTxt0 12
            expect InfoBox/lvTxt 1
            expect InfoBox/chips 200,000
            expect Panel_12/allround 1,005
            expect statisticeLV/@0/allwinmoney 1,234,567
            tap headBtn
            tap editNameBtn)");
  // Two of the rival's five rows are listed. The 1,005 above is the number in the row with id 0
  // and also 1000 + 5 of ids 1 and 6; adding up all the rows would give 2,011.
  EXPECT_EQ(listedGames(), 2);
  EXPECT_THAT(game.picture("InfoBox/head"), EndsWith("1-16.png"));
  EXPECT_FALSE(game.isShown("headBack") || game.isShown("editName"));
  game.tap("InfoBox/returnBtn");
  EXPECT_THAT(sounds(), IsEmpty());

  // A user with nothing but a name: the figures fall back to 0 and 1, and nothing of the rival
  // shown before may linger.
  solt1::InfoBox::openFor(screenView(), {.name = "Sparse"});
  script("expect Panel_12/allround 0\nexpect Exp 1");
  EXPECT_EQ(listedGames(), 0);
  EXPECT_THAT(game.picture("InfoBox/flags"), testing::Not(EndsWith("JP.png")));
}

TEST_F(Profile, ARouletteSeatListsEveryGameUnderTheViewersVipStrip) {
  roulette::InfoBox::openFor(screenView(), rival());
  script("expect InfoBox/lvTxt Lv1\nexpect InfoBox/expText 0/100\nexpect lv 3");
  // The same five rows give four entries here, against two in the slot panel.
  EXPECT_EQ(listedGames(), 4);
}

}  // namespace
}  // namespace app
