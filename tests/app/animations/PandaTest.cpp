/*
 * Compares the panda's layout with values sampled along its timeline, counts its pieces, tracks
 * and keys, and checks that its loops close. The fixture builds the layout once for each test, and
 * the sample helpers then pose that same layout frame by frame. Values of the untouched layout
 * therefore have to be read before the first frame is shown.
 */
#include <map>

#include "app/animations/Samples.h"
#include "engine/layout/LayoutData.h"
#include "support/GameTest.h"

namespace {

using samples::kStill;
using enum samples::Property;

constexpr std::string_view kPanda = "res.ani_panda";

// Its layout is built by a member initializer, after the game in the base class and before the
// test's body runs, so each test starts with a panda that has not moved yet.
class Panda : public support::GameTest {
protected:
  /// Every value of every piece as it stands, to be expected at `frame`.
  std::vector<samples::Sample> pose(int frame) const {
    // The values are copied out now and only labelled with the frame, so posing the panda
    // afterwards does not change them.
    std::vector<samples::Sample> values;
    for (const auto& piece : panda.node("back").children()) {
      for (const auto property : {Opacity, Position, Scale, Rotation}) {
        if (property != Opacity && piece->opacity() == 0) continue;  // Hidden mouths drift.
        values.push_back({frame, piece->name(), property, samples::valueOf(*piece, property)});
      }
    }
    return values;
  }

  const engine::Layout& panda = game.showLayout(kPanda);
};

// Mostly tracks that start late, skip a beat or run on from one clip into another.
const std::vector<samples::Sample> kSamples{
    {kStill, "hand2_0", Scale, {-1, 1}},
    {10, "head", Position, {1, 104}},
    {15, "g1", Rotation, {3.33}},
    {60, "leg2", Scale, {1}},
    {120, "ear2", Position, {24.7999, 209.5042}},
    {120, "f1", Opacity, {132}},
    {220, "f1", Position, {18.7641, 91.9406}},
    {220, "g1", Rotation, {0.5092}},
    {220, "leg2", Scale, {1.1443, 1}},
    {270, "hand2", Rotation, {75}},
    {285, "leg1", Position, {-45.75, 16.5}},
    {310, "hand2", Rotation, {70}},
    {330, "f3", Scale, {1, 1.0171}},
    {349, "hand1", Position, {-46.12, 70.1}},
    {349, "hand2", Opacity, {12}},
    {349, "hand2_0", Opacity, {0}},
    {350, "hand2_0", Opacity, {255}},
    {372, "hand1", Rotation, {-45.49995}},
    {376, "g1", Rotation, {8}},
    {376, "g1", Scale, {1, 0.98}},
    {389, "e1", Position, {40.0725, 164.1917}},
    {440, "e1", Scale, {1.0102, 1}},
    {440, "f4", Scale, {1}},
    {480, "hand2_0", Opacity, {124}},
    {480, "f4", Opacity, {127}},
    {514, "body", Rotation, {10}},
    {522, "head", Position, {9.5666, 82.5931}},
    {530, "hand2", Scale, {1.1607, 1}},
    {544, "hand1", Rotation, {63.0493}},
    {609, "hand1", Scale, {1, 1.04}},
    {610, "hand1", Scale, {-1, 1.04}},
    {610, "f2", Opacity, {0}},
    {611, "f2", Opacity, {255}},
    {633, "hand1", Rotation, {180}},
    {649, "leg2", Scale, {1.0429, 1}},
    {655, "f1", Opacity, {0}},
    {656, "f1", Opacity, {255}},
    {670, "ear2", Position, {28.3165, 203.7905}},
};

TEST_F(Panda, TakesItsPoses) {
  samples::expectSamples(panda, kSamples);
  EXPECT_EQ(panda.node("ear1").anchor(), (engine::Vec2{1, 0.3f}));
}

TEST_F(Panda, HasAllItsPiecesTracksAndKeys) {
  const auto data = game.stage().assets().layout(kPanda);
  std::map<std::string, int> keysInClips;
  std::size_t keys = 0;
  for (const engine::Track& track : data->tracks) {
    keys += track.keys.size();
    for (const auto& [name, clip] : data->clips) {
      // Both ends of a clip belong to it, and a key counts once for each clip that holds its
      // frame. Adding false still creates the entry, which is why ani2 is expected with 0.
      for (const auto& key : track.keys)
        keysInClips[name] += clip.first <= key.frame && key.frame <= clip.last;
    }
  }

  EXPECT_EQ(panda.node("back").children().size(), 15u);
  EXPECT_EQ(data->tracks.size(), 53u);
  EXPECT_EQ(keys, 968u);
  // These add up to 966, not 968, since keys may lie outside the clips.
  const std::map<std::string, int> expected{{"ani1", 60},  {"ani2", 0},   {"ani3", 100},
                                            {"ani4", 287}, {"ani5", 233}, {"ani6", 286}};
  EXPECT_EQ(keysInClips, expected);
}

TEST_F(Panda, StartsFromItsRestPoseAndLoopsWithoutAJump) {
  // The pose is read before expectSamples shows frame 0, so this compares the panda as built with
  // the first frame of its timeline.
  samples::expectSamples(panda, pose(0));

  for (const engine::Clip clip : {engine::Clip{250, 330}, {350, 460}, {500, 575}, {600, 700}}) {
    // The pose is taken at the clip's first frame but labelled with its last, so expectSamples
    // moves on to the end and compares the two. A difference there would be seen as a jump at each
    // repeat.
    panda.animation().showFrame(clip.first);
    samples::expectSamples(panda, pose(clip.last), 0.003);  // The laugh shrinks ever so slowly.
  }
}

}  // namespace
