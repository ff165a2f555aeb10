/*
 * Checks the animated overlays of the lobby's game tiles, first each layout by itself and then in
 * the running lobby. A game's id leads to its layout by name, and the sprites looked at are the
 * children of the first child of itemBack. Sampled values, sprite counts and start states cover
 * the layouts, while the last tests join them to the config's table and to the emitters that the
 * lobby adds. The sampled tests rely on getting a layout that has not played yet.
 */
#include <map>

#include <fmt/core.h>

#include "app/animations/Samples.h"
#include "app/datas/Config.h"
#include "app/views/common/Catalog.h"
#include "engine/widgets/Sprite.h"
#include "support/GameTest.h"

namespace {

using samples::kStill;
using enum samples::Property;

class TileOverlay : public support::GameTest {
protected:
  // The id goes straight into the layout's name, so 1011 asks for res.gres.ani.icon_animation1011.
  engine::Layout& show(int gameId) {
    return game.showLayout(fmt::format("res.gres.ani.icon_animation{}", gameId));
  }

  // Gives the sprites in the order of the child list, which lets a test reach one that shares its
  // name with another. itemBack must have a child, because front() on an empty list is undefined.
  static const auto& cast(const engine::Layout& overlay) {
    return overlay.node("itemBack").children().front()->children();
  }
};

// Mostly the members that break their group's rule, each beside a neighbour that keeps it.
const std::map<int, std::vector<samples::Sample>> kSamples{
    {1,
     {{kStill, "icon1_animation", Position, {0, 53}},
      {kStill, "a1", Rotation, {-12, -12.0006}},
      {20, "icon1_0", Opacity, {0}},
      {20, "icon1_2", Opacity, {84}},
      {85, "icon1_14", Opacity, {113}},
      {130, "icon1_0", Opacity, {255}},
      {172, "icon1_14", Opacity, {255}},
      {190, "a1", Opacity, {0}},
      {185, "a2", Opacity, {70}},
      {195, "a3", Opacity, {70}},
      {280, "a3", Scale, {1.9, 2.1}},
      {280, "a2", Scale, {2.1}},
      {50, "sparkle_2_0_0_0", Scale, {0.7}},
      {238, "icon1", Opacity, {165}}}},
    {2,
     {{kStill, "icon1_animation", Position, {3, 53}},
      {kStill, "Sprite_1_10", Position, {121.3612, 119.5687}},
      {kStill, "Sprite_2_7", Opacity, {178}},
      {60, "j", Opacity, {102}},
      {70, "a", Opacity, {0}},
      {165, "t", Opacity, {255}},
      {225, "k", Opacity, {255}},
      {225, "p", Opacity, {204}},
      {260, "Sprite_1", Opacity, {178}},
      {270, "Sprite_2", Opacity, {89}},
      {173, "sparkle_5_0", Scale, {0.7}},
      {147, "sparkle_3", Scale, {0.6}},
      {240, "lobby_icon_003_0_1", Scale, {2.2}}}},
    {3,
     {{kStill, "eye2", Tint, {0, 255, 0}},
      {195, "icon1_7", Opacity, {0}},
      {195, "icon1_8", Opacity, {33}},
      {198, "icon1_8", Opacity, {0}},
      {218, "icon1", Opacity, {178}},
      {218, "eye1", Opacity, {255}},
      {218, "eye2", Scale, {1.5, 1.2}},
      {275, "lobby6", Opacity, {0}}}},
    {4,
     {{kStill, "icon_3", Opacity, {125}},
      {kStill, "spark1_2", Rotation, {15.4286}},
      {0, "spark1", Rotation, {0}},
      {220, "icon_5", Opacity, {0}},
      {230, "icon_6", Opacity, {32}},
      {191, "spark1_4", Opacity, {229}},
      {250, "spark1_5", Rotation, {90}},
      {200, "glow", Opacity, {127}}}},
    {5,
     {{kStill, "frank", Position, {30, 244}},
      {kStill, "frank_11", Position, {173.7921, 243.0213}},
      {0, "icon", Opacity, {25}},
      {280, "icon", Opacity, {0}},
      {180, "frank_11", Opacity, {255}},
      {74, "lighting_0", Opacity, {255}},
      {109, "lighting_11", Opacity, {127}},
      {110, "lighting_11", Opacity, {0}},
      {141, "lighting_22", Opacity, {255}},
      {213, "lighting_54", Opacity, {255}},
      {96, "lighting_5", Position, {100, 240}},
      {156, "lighting_03", Position, {103.3858, 99.38}},
      {156, "lighting_13", Position, {103.3858, 151.25}},
      {186, "lighting_04", Position, {103.3858, 99.38}},
      {246, "eye1", Scale, {1.2, 1.8}},
      {217, "spark1_3", Position, {145.6739, -13.5932}},
      {280, "spark1_4", Opacity, {0}},
      {280, "spark1_5", Opacity, {255}},
      {280, "spark1_5", Rotation, {20.0003, 19.9996}}}},
    {6,
     {{kStill, "itemBack", Position, {84, 80.5}},
      {kStill, "R2_14", Opacity, {24}},
      {kStill, "spark1_2", Opacity, {16}},
      {165, "spark1_0", Opacity, {85}},
      {165, "spark1_1", Opacity, {170}},
      {165, "spark1_3", Scale, {0.8}},
      {165, "spark1_4", Scale, {1}},
      {215, "R2_7", Scale, {1.075, 1.055}},
      {230, "back_0", Opacity, {109}}}},
    {7,
     {{kStill, "itemBack", Position, {84, 243.75}},
      {kStill, "R2", Position, {24.9, 152.5}},
      {60, "R2_7", Opacity, {153}},
      {128, "R2", Opacity, {193}},
      {128, "R2_14", Opacity, {8}},
      {130, "R2", Opacity, {242}}}},
    {10,
     {{kStill, "spar1_4", Tint, {255, 204, 60}},
      {kStill, "spar1_5", Tint, {230, 230, 250}},
      {0, "logo1_2", Opacity, {0}},
      {280, "logo1_2", Opacity, {2}},
      {280, "logo1_3", Opacity, {0}},
      {195, "logo1_13", Opacity, {229}},
      {100, "logo1_6", Position, {103, 272}},
      {147, "spar2_0", Opacity, {0}},
      {132, "spar2_4", Opacity, {36}},
      {267, "spar2_4_0", Opacity, {51}}}},
    {1008,
     {{kStill, "dinos_1", Scale, {1.06}},
      {kStill, "dinos_2", Scale, {1.04, 1.02}},
      {180, "dinos_14", Opacity, {255}},
      {200, "icon_0", Opacity, {127}},
      {195, "lo3", Scale, {1.05, 1.04}},
      {195, "lo2", Rotation, {8, 13}},
      {195, "lo2", Position, {35.85, 113}},
      {130, "lo2", Scale, {0.98}}}},
    {1009,
     {{kStill, "Particle", Position, {93.2, -12.9}},
      {125, "sea", Opacity, {255}},
      {173, "sea_7", Opacity, {255}},
      {220, "icon_0", Opacity, {153}},
      {270, "icon_0", Opacity, {0}}}},
    {1010,
     {{kStill, "sea_13", Opacity, {104}},
      {kStill, "spark1", Scale, {1.5, 1}},
      {105, "sea", Opacity, {191}},
      {105, "sea_0", Opacity, {0}},
      {105, "sea_1", Position, {56, 226}},
      {105, "sea_2", Position, {66, 225}},
      {185, "sea_13", Scale, {1.6, 1.3}},
      {225, "spark1", Opacity, {255}},
      {225, "spark2", Opacity, {204}}}},
    {1011,
     {{kStill, "Particle", Position, {100.4, 307.5}},
      {kStill, "icon_0", Opacity, {14}},
      {kStill, "N", Position, {106.2, 247.8}},
      {155, "Y", Opacity, {255}},
      {180, "icon_0", Tint, {248, 214, 26}}}},
    {1012,
     {{kStill, "Particle", Position, {103.2, 48.4}},
      {0, "Particle", Position, {85, 55}},
      {280, "Particle", Position, {101.7284, 41.9397}},
      {135, "a6", Opacity, {255}},
      {185, "a1_16", Opacity, {255}},
      {230, "icon_0", Opacity, {178}}}},
    {1013,
     {{kStill, "logo1_6", Opacity, {0}}, {162, "logo1_6", Opacity, {198}}, {280, "logo1_2", Opacity, {2}}}},
};

TEST_F(TileOverlay, ShowsItsSampledValues) {
  // Each game's still samples stand first in its list, since the first numbered frame poses the
  // layout for good.
  for (const auto& [gameId, samples] : kSamples) {
    SCOPED_TRACE(gameId);
    samples::expectSamples(show(gameId), samples);
  }
}

TEST_F(TileOverlay, HasItsWholeCast) {
  // Only direct children count, so sprites nested deeper, or beside the first child of itemBack,
  // are not in these numbers.
  const std::map<int, std::size_t> sprites{{1, 24},    {2, 41},    {3, 13},    {4, 17},    {5, 55},
                                           {6, 23},    {7, 17},    {10, 30},   {1008, 18}, {1009, 10},
                                           {1010, 18}, {1011, 10}, {1012, 17}, {1013, 30}};
  for (const auto& [gameId, count] : sprites) EXPECT_EQ(cast(show(gameId)).size(), count) << gameId;
}

// Start states and keys are written apart, so each checks the other.
TEST_F(TileOverlay, StandsStillAtAMomentOfItsLoop) {
  // The frame of each game's loop that looks just like its layout as built, such as 161 for game
  // 4. Games 6, 1010, 1011 and 1012 are not in this table.
  const std::map<int, int> stillFrames{{1, 20},  {2, 0},    {3, 0},    {4, 161},  {5, 0},
                                       {7, 128}, {10, 162}, {1008, 0}, {1009, 0}, {1013, 0}};
  for (const auto& [gameId, frame] : stillFrames) {
    SCOPED_TRACE(gameId);
    const engine::Layout& overlay = show(gameId);
    // All start states are gathered before expectSamples shows the frame. Read any later, they
    // would be the animation's own values, and the test would compare the frame with itself.
    std::vector<samples::Sample> startStates;
    for (const auto& sprite : cast(overlay)) {
      // Hidden sprites are compared in full here, unlike the panda's, so even a sprite at opacity
      // 0 must stand where its keys put it.
      for (const auto property : {Opacity, Position, Scale, Rotation, Tint}) {
        // The values come from this very sprite, but expectSamples finds it again by name. With
        // two sprites of one name, as in 1011, the second one's values would be held against the
        // first.
        startStates.push_back({frame, sprite->name(), property, samples::valueOf(*sprite, property)});
      }
    }
    samples::expectSamples(overlay, startStates);
  }
}

TEST_F(TileOverlay, FlashesEachOfTwoLettersNamedNInItsOwnTurn) {
  const engine::Layout& overlay = show(1011);
  // Looking up "N" by name gives the other letter, so this one is taken by its place at the end of
  // the cast.
  const engine::Node& lower = *cast(overlay).back();
  // Without this stop, a changed order of sprites would make the checks below speak of some other
  // node.
  ASSERT_EQ(lower.name(), "N");

  // The two letters take turns: at 135 only the one found by name is lit, at 195 only the last of
  // the cast. A track bound to the wrong N would light both or swap them.
  overlay.animation().showFrame(135);
  EXPECT_EQ(overlay.node("N").opacity(), 255);
  EXPECT_EQ(lower.opacity(), 0);
  overlay.animation().showFrame(195);
  EXPECT_EQ(overlay.node("N").opacity(), 0);
  EXPECT_EQ(lower.opacity(), 255);
}

TEST_F(TileOverlay, KeepsThePictureOfDinoLandsPulse) {
  const engine::Layout& overlay = show(1008);
  overlay.animation().showFrame(91);
  // None of the sampled properties tells which picture a sprite shows, so a picture lost on the
  // way through the loop would go unnoticed by the tables above.
  EXPECT_EQ(overlay.sprite("icon_0").pictureName(), "Default/Sprite.png");
}

TEST_F(TileOverlay, LoopsOnWhenItsEmitterIsTakenAway) {
  const engine::Layout& overlay = show(1012);
  overlay.play("ani1", engine::Play::Looped);
  // Only the emitter inside goes. The Particle node itself has to stay, because the layout's track
  // moves it.
  overlay.node("Particle").removeAllChildren();

  // After 4.5 seconds the place has reached the value that the table above gives for frame 280,
  // the end of its way.
  game.wait(4.5);
  EXPECT_NEAR(overlay.node("Particle").position().x, 101.7284, 0.001);
  game.wait(0.3);
  // Another 0.3 seconds lead into the next round, where the place is back at its x of frame 0. Had
  // the loop stopped, it would still stand near 101.7.
  EXPECT_EQ(overlay.node("Particle").position().x, 85);
}

// The lobby looks for the emitter's place in the layout, and for its particles in the table.
TEST_F(TileOverlay, EmitsWhereTheLayoutHasAPlaceAndTheTableParticles) {
  for (const app::GameInfoRow& row : game.app().config().table<app::GameInfoRow>()) {
    const std::string name = fmt::format("res.gres.ani.icon_animation{}", row.id);
    // The table may list games without an overlay, and those have nothing to compare.
    if (!game.stage().assets().hasLayout(name)) continue;
    SCOPED_TRACE(row.id);
    const engine::Layout& overlay = game.showLayout(name);
    EXPECT_FALSE(cast(overlay).empty());
    // This fails in both directions: for a place whose row names no particles, and for particles
    // that have no place to go.
    EXPECT_EQ(overlay.find("Particle") != nullptr, !row.particle_str.empty());
  }
}

TEST_F(TileOverlay, KeepsOneEmitterThroughDragsAndTapsInTheLobby) {
  enterLobby();
  // Two drags to the left, each 550 wide, move the lobby on, with a second after each for the list
  // to come to rest.
  for (int page = 0; page < 2; ++page) {
    game.drag({750, 330}, {200, 330});
    game.wait(1);
  }
  for (int tap = 0; tap < 20; ++tap) game.tap("#1009/itemBack");  // Locked, so the lobby stays.

  int emitting = 0;
  for (const app::GameInfoRow& row : game.app().config().table<app::GameInfoRow>()) {
    const engine::Node* place = game.find(fmt::format("#{}/Particle", row.id));
    // A tile that is not in the lobby at this moment has no place to look at, and a row without
    // particles needs no emitter.
    if (row.particle_str.empty() || place == nullptr) continue;
    // One child exactly: none would mean that the emitter was lost on the way, two that a drag or
    // a tap had added another.
    EXPECT_EQ(place->children().size(), 1u) << row.id;
    ++emitting;
  }
  // Keeps the loop from passing without having checked anything, should all tiles be skipped.
  EXPECT_GE(emitting, 3);
}

}  // namespace
