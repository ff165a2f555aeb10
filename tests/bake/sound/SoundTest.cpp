/*
 * Takes recipes written as YAML text and checks them at three depths: the notes that arrange()
 * makes of a score, the bytes that SoundMaker gives back, and the sound that the mixer decodes
 * from those bytes. record() leads from text to bytes, and the MixedSound tests pass its result
 * through decode() and measure the frames. A faulty recipe comes back as an Error that carries a
 * line of the text.
 */
#include <gmock/gmock.h>

#include "bake/core/Yaml.h"
#include "bake/sound/Arranger.h"
#include "bake/sound/Audio.h"
#include "bake/sound/Listening.h"
#include "bake/sound/SoundMaker.h"

namespace bake::sound {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string record(const std::string& recipe) {
  const Value params = parseYaml(recipe, "sounds.yaml");
  // The recipe is made under the one name sound.mp3, and at() throws if nothing comes back under
  // that name.
  return SoundMaker().make({"sound.mp3", params, params.where()}).at("sound.mp3");
}

// Each note as "key@start-end", in seconds.
std::vector<std::string> notesOf(const Part& part) {
  std::vector<std::string> notes;
  for (const Note& note : part.notes)
    notes.push_back(fmt::format("{}@{:.2f}-{:.1f}", note.key, note.start, note.end));
  return notes;
}

TEST(Score, TunesGoToTheSoloistsAndPatternsFollowTheChords) {
  const Score score = arrange(parseYaml(R"(
    tempo: 120
    parts:
      flute: {octave: 1}
      piano: {play: x, around: E4}
      tuba: {play: 1 5, around: C2}
    sections:
      A: {chords: C | Am, tune: C4 . (E4 Bb4) F#4 | - .}
    form: [A flute -piano, A -tuba])",
                                        "score.yaml"));

  // At tempo 120 a beat lasts 0.5 s, so the two bars last 4 s, and the form plays them twice.
  EXPECT_DOUBLE_EQ(score.seconds, 8);
  ASSERT_EQ(score.parts.size(), 3U);
  // One octave up, C4 (60) becomes 72. The bracket splits the third beat into two notes of 0.25 s.
  // The second bar holds two signs of 1 s each, so the dash carries F# on to about 3 s. The second
  // A names no soloist, and the flute rests there.
  EXPECT_THAT(notesOf(score.parts[0]),
              ElementsAre("72@0.00-0.5", "76@1.00-1.2", "82@1.25-1.5", "78@1.50-2.9"));
  // Left out of the first A, the piano enters at 4 s. Its chords gather around E4 (64): the A of
  // Am is taken at 69, 5 above, and not at 57, 7 below.
  EXPECT_THAT(notesOf(score.parts[1]), ElementsAre("60@4.00-5.9", "64@4.00-5.9", "67@4.00-5.9", "69@6.00-7.9",
                                                   "60@6.00-7.9", "64@6.00-7.9"));
  EXPECT_THAT(notesOf(score.parts[2]),
              ElementsAre("36@0.00-0.9", "43@1.00-1.9", "33@2.00-2.9", "40@3.00-3.9"));
}

TEST(Score, SwingDelaysOnlyTheOffbeats) {
  const Score score = arrange(
      parseYaml("{tempo: 60, beats: 2, swing: 0.7, parts: {flute: }, tune: C4 C4 C4 .}", "score.yaml"));
  // Four signs share two beats of 1 s, so an even offbeat would fall at 0.5 s. Swing moves it to
  // 0.7 s and the first note lasts until then, while the third stays on its beat.
  EXPECT_THAT(notesOf(score.parts.at(0)), ElementsAre("60@0.00-0.7", "60@0.70-1.0", "60@1.00-1.7"));
}

TEST(SoundRecipe, AFaultNamesItsLine) {
  const std::string jingle = "score:\n  tempo: 99\n  parts: {flute: }\n";
  const std::vector<std::tuple<std::string, int, std::string>> cases{
      {jingle + "  tune: C4 H4", 4, "'H4'"},
      {jingle + "  tune: C4 (D4 E4", 4, "bracket"},
      {jingle + "  tune: C4 x", 4, "chords"},
      {jingle + "  chords: C | Fx", 4, "unknown chord"},
      {jingle + "  chords: C | F\n  tune: C4", 5, "bars"},
      {jingle + "  sections: {A: {tune: C4}}\n  form: [A oboe]", 5, "no part 'oboe'"},
      {"score:\n  tempo: 99\n  parts: {kazoo: }", 3, "kazoo"},
      {"reverb: 0\nlayers: [{hit: bell, pitch: 440, length: 1, during: 1, rate: 0}]", 2, "between"},
      {"reverb: 0\nlayers: [{say: Red, loud: true}]", 2, "loud"},
      {"reverb: 0", 1, "silent"}};
  for (const auto& [recipe, line, message] : cases) {
    try {
      record(recipe);
      ADD_FAILURE() << "accepted: " << recipe;
    } catch (const Error& error) {
      EXPECT_EQ(error.where.line, line) << recipe;
      EXPECT_THAT(error.what(), HasSubstr(message));
    }
  }
}

TEST(SoundRecipe, GivesTheSameBytesEveryTime) {
  const std::string recipe = R"(
    score: {tempo: 400, parts: {piano: }, tune: C4 E4}
    layers: [{say: Red}, {hit: air, pitch: 900, length: 0.1, during: 0.2, rate: 30, scatter: 1}])";
  const std::string first = record(recipe);
  // A different recipe in between would bring out anything that one call leaves behind for the
  // next.
  record("layers: [{say: Thirty-six}]");
  // Compared inside EXPECT_TRUE, so that a failure does not print two whole MP3 files.
  EXPECT_TRUE(record(recipe) == first);
}

// Hears files as the game does.
class MixedSound : public OpenMixer {
protected:
  // Belongs to the fixture because decodeSound needs the open mixer that SetUp provides.
  static Audio decode(const std::string& file) { return decodeSound(file); }
};

TEST_F(MixedSound, ALoopHasItsExactLengthAndCarriesItsTailOverTheSeam) {
  // The only note ends with the bar, so whatever sounds at the start has come round.
  const Audio audio =
      decode(record("{loop: true, reverb: 0.3, score: {tempo: 120, parts: {vibraphone: }, tune: . . . C4}}"));
  // Four beats at tempo 120 last 2 s. The reverb's tail may not lengthen the loop.
  ASSERT_EQ(audio.size(), framesIn(2));

  const auto edge = static_cast<std::ptrdiff_t>(framesIn(0.01));
  EXPECT_NEAR(loudness({audio.begin(), audio.begin() + edge}), loudness({audio.end() - edge, audio.end()}),
              3);
  EXPECT_NEAR(audio.front().left, audio.back().left, 0.01);
}

// The saxophone's samples carry an offset, which would make every sound after it start with a click.
TEST_F(MixedSound, CarriesNoOffset) {
  const Audio audio = decode(record("{score: {tempo: 120, parts: {alto_sax: }, tune: C4 - - -}}"));
  double left = 0;
  double right = 0;
  // Added up with their signs, the swings of the wave cancel out; what remains, divided by the
  // number of frames, is the offset.
  for (const Frame& frame : audio) {
    left += frame.left;
    right += frame.right;
  }
  const auto frames = static_cast<double>(audio.size());
  EXPECT_LT(std::abs(left) / frames, 0.001);
  EXPECT_LT(std::abs(right) / frames, 0.001);
}

TEST_F(MixedSound, EndsByItsTimeAndLoopsNoisesByTheirLength) {
  // The bell alone would ring for 2 s. The end may come up to 0.05 s early but not late, and the
  // last frame must be close to silence, since a sudden stop would click.
  const Audio capped = decode(record("{lasts: 0.5, layers: [{hit: bell, pitch: 880, length: 2}]}"));
  EXPECT_LE(capped.size(), framesIn(0.5));
  EXPECT_GT(capped.size(), framesIn(0.45));
  EXPECT_LT(std::abs(capped.back().left), 0.001);

  EXPECT_EQ(
      decode(record("{loop: 0.5, layers: [{hit: wood, pitch: 600, length: 0.05, during: 0.5, rate: 20}]}"))
          .size(),
      framesIn(0.5));
  try {
    record("{loop: 0.5, lasts: 0.2, layers: [{hit: wood, pitch: 600, length: 0.05}]}");
    ADD_FAILURE() << "a loop with an end";
  } catch (const Error& error) {
    EXPECT_THAT(error.what(), HasSubstr("never ends"));
  }
}

TEST_F(MixedSound, ReachesItsLevelButNeverClips) {
  EXPECT_NEAR(loudness(decode(record("{level: -24, layers: [{say: Place your bets}]}"))), -24, 1);

  float peak = 0;
  for (const Frame& frame :
       decode(record("{level: -10, layers: [{hit: chip, pitch: 2000, length: 0.02}]}"))) {
    peak = std::max({peak, std::abs(frame.left), std::abs(frame.right)});
  }
  EXPECT_GT(peak, 0.3);
  EXPECT_LT(peak, 0.8);
}

}  // namespace
}  // namespace bake::sound
