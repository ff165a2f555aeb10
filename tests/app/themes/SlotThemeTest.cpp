/*
 * Checks that the slot themes agree with the paytables, the baked pictures and the reel frame
 * layouts. The tables come from the running game's config, and names built from a theme's prefixes
 * are looked up in the stage's assets. The reel frames are then loaded as layouts, to compare
 * their particle emitters with the theme's burst and to sample their animation tracks at chosen
 * points.
 */
#include <set>

#include <fmt/core.h>

#include "app/animations/Samples.h"
#include "app/datas/Config.h"
#include "app/views/solt1/SlotTheme.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/ParticleEmitter.h"
#include "support/GameTest.h"

namespace {

using app::solt1::SlotSymbol;
using app::solt1::SlotTheme;
using enum samples::Property;

constexpr int kTournament = 1013;

// What the server pays by, as far as the reels must agree with it.
struct Paytable {
  static constexpr std::string_view kTable = "res/gres/solt1/dat/paytables.json";

  int id = 0;
  std::vector<SlotSymbol> symbols;

  // A member takes part in the table only if it is named here with its key.
  void fields(auto& field) {
    field("id", id);
    field("symbols", symbols);
  }
};

// Keeps order and duplicates, so comparing two results also catches symbols that are merely listed
// in a different order.
std::vector<std::string> idsOf(const std::vector<SlotSymbol>& symbols) {
  std::vector<std::string> ids;
  for (const SlotSymbol& symbol : symbols) ids.push_back(symbol.id);
  return ids;
}

class SlotThemes : public support::GameTest {
protected:
  app::Config& config() { return game.app().config(); }
  engine::Layout& reelFrame(int gameId) {
    return game.showLayout(fmt::format("res.gres.solt1.ani.slot_animation{}", gameId));
  }
};

// The baker checks whole file names, but cannot know the names that are made from a prefix.
TEST_F(SlotThemes, EveryMachineHasItsSymbolsLettersAndHelpPages) {
  const engine::Assets& assets = game.stage().assets();
  std::set<std::string> helpPages;
  for (const Paytable& paytable : config().table<Paytable>()) {
    SCOPED_TRACE(paytable.id);
    const SlotTheme& theme = app::solt1::shownTheme(config(), paytable.id);
    // The tournament's symbols come from a source of their own, while its letters and help pages
    // are still looked up through the theme from shownTheme().
    const auto symbols = paytable.id == kTournament ? app::solt1::tournamentSymbols(config()) : theme.element;
    EXPECT_EQ(idsOf(symbols), idsOf(paytable.symbols));
    EXPECT_GE(symbols.size(), 9U);
    // The prefix gets a number and an extension: big_win followed by 1.png up to 6.png.
    for (int letter = 1; letter <= 6; ++letter)
      EXPECT_TRUE(assets.hasPicture(fmt::format("{}{}.png", theme.big_win, letter)));
    for (int page = 1; page <= 3; ++page)
      EXPECT_TRUE(assets.hasPicture(fmt::format("res/gres/solt1/pic/{}{}.jpg", theme.help_img, page)));
    helpPages.insert(theme.help_img);
  }
  // The set drops repeats, so two machines sharing one help_img would leave it smaller than the
  // table.
  EXPECT_EQ(helpPages.size(), config().table<Paytable>().size()) << "each machine has help pages of its own";
}

TEST_F(SlotThemes, AnUnknownGameHasNoTheme) {
  // The result is a pointer, and null is how an id without a theme is told apart.
  EXPECT_EQ(app::solt1::slotTheme(config(), 77), nullptr);
}

// The reel frame's `winani` only previews the burst, but a preview that differs from the room would mislead.
TEST_F(SlotThemes, EachReelFramePreviewsTheBurstThatItsRoomPlays) {
  for (const SlotTheme& theme : config().table<SlotTheme>()) {
    // Not every theme has to have a reel frame; those without one are passed over.
    if (!game.stage().assets().hasLayout(fmt::format("res.gres.solt1.ani.slot_animation{}", theme.id)))
      continue;
    SCOPED_TRACE(theme.id);
    const engine::Layout& frame = reelFrame(theme.id);
    // A frame whose winani is empty passes. Any child must be a ParticleEmitter, or the reference
    // cast throws, and its file need only match the end of theme.burst, which may carry a longer
    // path.
    for (const auto& emitter : frame.node("winani").children())
      EXPECT_THAT(theme.burst,
                  testing::EndsWith(dynamic_cast<const engine::ParticleEmitter&>(*emitter).file()));
  }
}

TEST_F(SlotThemes, ReelFramesFollowTheirTracks) {
  // Each row gives a point on the track, a node, a property and the value expected there: at 65,
  // glow11 has opacity 102.
  samples::expectSamples(reelFrame(2), {{65, "glow11", Opacity, {102}},
                                        {65, "glow2", Opacity, {115}},
                                        {205, "glow31", Opacity, {114}},
                                        {139, "sparkle_1_4", Rotation, {360}},
                                        {190, "sparkle_1", Opacity, {255}},
                                        {280, "sparkle_1_0", Opacity, {0}}});
  samples::expectSamples(reelFrame(1009),
                         {{75, "Sprite_27", Opacity, {114}}, {230, "Sprite_27_0", Opacity, {0}}});
  // This frame is checked for having nothing under itemBack, rather than for its tracks.
  EXPECT_TRUE(reelFrame(1010).node("itemBack").children().empty());
}

}  // namespace
