/*
 * Checks the card that shows another player at the table: name, winnings, flag and icon, and the
 * celebration that plays on it for a bonus. The tests start in the lobby and open the card
 * directly after setting the room's game id, so any theme can be tried without entering its room.
 * Nodes are then read from the card itself, with waits only where a celebration has to run out.
 */
#include "app/popups/PopupTest.h"
#include "app/views/solt1/seats/OtherInfoBox.h"
#include "base/Utf8.h"
#include "engine/Nodes.h"
#include "server/players/GameCatalog.h"

namespace app::solt1 {
namespace {

using protocol::slots::BonusType;

class SeatCard : public PopupTest {
protected:
  void SetUp() override { enterLobby(); }

  OtherInfoBox& cardOf(int gameId) {
    // Set before the card opens, so that the card and later calls of theme() go by the same game.
    room().mGameID = gameId;
    return open<OtherInfoBox>();
  }

  static std::string shownOf(const OtherInfoBox& card, std::initializer_list<const char*> layers) {
    std::string shown;
    // Joins the names of the visible layers, so one comparison also catches extras: jackpot and
    // scatter together give "jackpotscatter", and none gives an empty string.
    for (const char* layer : layers) shown += card.node(layer).isVisible() ? layer : "";
    return shown;
  }
};

TEST_F(SeatCard, ShowsAPlayerWhoseRecordIsOdd) {
  OtherInfoBox& card = cardOf(game::kLuckySevens);
  // No country is given, which leads to the UN flag, and picture 20 ends up as icon 16. The
  // winnings are cut, not rounded: 9999 reads 9K.
  card.showPlayer({.name = "Mia", .pic = 20, .wins = 9999});
  EXPECT_EQ(card.label("seatName").text(), "Mia");
  EXPECT_EQ(card.label("seatWins").text(), "9K");
  EXPECT_THAT(std::string(card.sprite("seatFlags").pictureName()), testing::EndsWith("/UN.png"));
  EXPECT_THAT(std::string(card.sprite("seatIcon").pictureName()), testing::EndsWith("16.png"));

  // A long name is cut, even one made of the characters that figures have.
  const std::string name(24, 'M');
  card.showPlayer({.name = name, .wins = 123'456'789'012});
  EXPECT_THAT(card.label("seatName").shownText(),
              testing::AllOf(testing::StartsWith("MMM"), testing::Ne(name)));
  EXPECT_EQ(card.label("seatWins").shownText(), card.label("seatWins").text());
}

// Whatever is too long for the card ends in an ellipsis after a whole character: an emoji with its skin tone,
// a family of three, a flag, a letter with its accent.
TEST_F(SeatCard, ANameInAnyScriptIsCutByWholeCharacters) {
  OtherInfoBox& card = cardOf(game::kLuckySevens);
  for (const std::string_view character :
       {"\U0001F44D\U0001F3FD", "\U0001F468\u200D\U0001F469\u200D\U0001F467", "\U0001F1E9\U0001F1EA",
        "\u738B", "e\u0301", "\u0416"}) {
    std::string name = "Zo\u00eb";
    for (int count = 0; count < 12; ++count) name += character;
    card.showPlayer({.name = name});
    const std::string& shown = card.label("seatName").shownText();
    ASSERT_TRUE(shown.ends_with("\u2026")) << name;
    // The ellipsis takes three bytes in UTF-8. What is left must equal the name's prefix of as
    // many characters; a cut inside an emoji would count as one character, and the prefix would
    // hold the whole emoji. More than 3 characters means that something after "Zoë" was kept.
    const std::string_view kept = std::string_view(shown).substr(0, shown.size() - 3);
    EXPECT_EQ(base::utf8::prefix(name, base::utf8::length(kept)), kept) << shown;
    EXPECT_GT(base::utf8::length(kept), 3u) << shown;
  }
}

TEST_F(SeatCard, EachCelebrationReplacesTheLastAndLeavesNothingBehind) {
  struct Case {
    int bonus;
    std::string_view layer;
    std::size_t effects;
  };
  OtherInfoBox& card = cardOf(game::kPyramidQuest);
  for (const Case& c : {Case{5, "jackpot", 8},
                        {2, "jackpot", 8},
                        {6, "bigwin", 8},
                        {7, "scatter", 4},
                        {8, "scatterJackpot", 8},
                        {0, "", 4},
                        {99, "", 4}}) {
    SCOPED_TRACE(c.bonus);
    forget();
    card.showAnimations(static_cast<BonusType>(c.bonus), theme());
    EXPECT_EQ(shownOf(card, {"jackpot", "bigwin", "scatter", "scatterJackpot"}), c.layer);
    EXPECT_EQ(card.node("sp").isShown(), c.bonus == 2);
    // One child is there without any celebration, the others are effects. The same card serves all
    // cases, so an effect left over from the case before would raise this count. Bonuses 0 and 99
    // light no layer but still bring 4 effects and the sound.
    EXPECT_EQ(card.children().size(), 1 + c.effects);
    EXPECT_EQ(heard(theme().music.other), 1);

    game.wait(3.6);
    EXPECT_EQ(card.children().size(), 1u);
    for (const char* name : {"Sprite_1a6", "jackpot", "bigwin", "sc1", "sc2", "Sprite_2a", "Sprite_2b"})
      EXPECT_EQ(card.node(name).opacity(), 0) << name;
  }
  EXPECT_EQ(card.sprite("sp").pictureName(), "solt_icon_1102.png");
  EXPECT_EQ(card.sprite("winItem6a").pictureName(), theme().big_win + "6.png");
  EXPECT_EQ(card.sprite("sc2").pictureName(), theme().scatter_img1);
  EXPECT_EQ(card.sprite("Sprite_2b").pictureName(), "solt_ZevizorUdarezi_scatter.png");
}

TEST_F(SeatCard, GlowsInTheColoursOfItsTheme) {
  const auto glowOf = [this](int gameId) {
    OtherInfoBox& card = cardOf(gameId);
    card.showAnimations(BonusType::Scatter, theme());
    // All six glows are listed, so a second one would lengthen the result: "win1win2" fails both
    // the comparisons and the pattern, which has to match the whole string.
    return shownOf(card, {"win1", "win2", "win3", "win4", "win5", "win10"});
  };
  for (const auto& [gameId, glow] :
       {std::pair{1, "win1"}, {1009, "win1"}, {3, "win3"}, {5, "win5"}, {1012, "win10"}})
    EXPECT_EQ(glowOf(gameId), glow) << gameId;
  // Every theme names one that the card has; a room without a theme borrows none.
  for (const int gameId : server::slotThemes())
    EXPECT_THAT(glowOf(gameId), testing::MatchesRegex("win[0-9]+")) << gameId;
  EXPECT_EQ(glowOf(77), "");
}

}  // namespace
}  // namespace app::solt1
