// The game's own sounds, as baked beside the tests and decoded as the mixer does.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "bake/sound/Listening.h"
#include "support/Recogniser.h"

namespace bake::sound {
namespace {

std::string readBaked(const std::string& path) {
  std::ifstream file("res/" + path, std::ios::binary);
  if (!file) throw std::runtime_error("not baked: res/" + path);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class BakedSounds : public OpenMixer {
protected:
  static Audio heard(const std::string& path) { return decodeSound(readBaked(path)); }
};

const std::vector<std::string> kThemes{"slot_777",  "theme2",    "theme3",    "theme4",
                                       "theme5",    "theme10",   "theme1008", "theme1009",
                                       "theme1010", "theme1011", "theme1012"};

TEST_F(BakedSounds, EachThemeCelebratesWithATuneOfItsOwn) {
  // Slices of a tenth to a fifth of a second: a tune's notes, not just its key.
  constexpr int kSlices = 12;
  // One figure transposed and played on other instruments scores from 0.75 to 0.97.
  constexpr double kLikeAnother = 0.65;
  for (const std::string kind : {"begin", "win", "bigwin", "scatter"}) {
    std::vector<std::pair<std::string, Chroma>> jingles;
    for (const std::string& theme : kThemes) {
      if (kind == "scatter" && theme == "slot_777") continue;
      const std::string name = theme + "_" + (kind == "win" && theme == "slot_777" ? "Win" : kind) + ".mp3";
      jingles.emplace_back(name, chromaOf(whileSounding(heard("gres/solt1/audio/" + name)), kSlices));
    }
    std::vector<double> all;
    for (std::size_t i = 0; i < jingles.size(); ++i) {
      for (std::size_t j = i + 1; j < jingles.size(); ++j) {
        const double alike = likeness(jingles[i].second, jingles[j].second);
        all.push_back(alike);
        EXPECT_LT(alike, kLikeAnother) << jingles[i].first << " and " << jingles[j].first;
      }
    }
    std::ranges::sort(all);
    std::cout << kind << ": median likeness " << all[all.size() / 2] << ", most " << all.back() << "\n";
  }
}

TEST_F(BakedSounds, MusicRunsOnAcrossItsSeam) {
  const std::vector<std::string> loops{"gres/audio/main_back.mp3", "gres/roulette/audio/roulette_back.mp3",
                                       "gres/solt1/audio/777_music_a.mp3",
                                       "gres/solt1/audio/slot_777_back.mp3"};
  std::vector<std::string> all = loops;
  for (const std::string& theme : std::vector<std::string>(kThemes.begin() + 1, kThemes.end())) {
    all.push_back("gres/solt1/audio/" + theme + "_music.mp3");
  }
  for (const std::string& loop : all) {
    const Seam seam = seamOf(heard(loop));
    std::cout << loop << ": tail " << seam.tail << " join " << seam.join << " onsets " << seam.onsets << "\n";
    EXPECT_GT(seam.tail, -6) << loop << " dies away before it starts again";
    EXPECT_LT(seam.join, seam.onsets + 2) << loop << " starts again with a jump";
  }
}

// The croupier's calls alone, as the recogniser hears them; over the room's music they are heard through
// the game's own mixer, in the platform's tests.
class CroupierCalls : public OpenMixer {
protected:
  CroupierCalls() : OpenMixer(support::Recogniser::kRate, AUDIO_S16SYS, 1) {}

  std::string hear(const std::string& sound, support::Recogniser::Grammar grammar) const {
    const std::string file = readBaked("gres/roulette/audio/" + sound);
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(
        Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1), Mix_FreeChunk);
    if (!chunk) throw std::runtime_error(Mix_GetError());
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    return recogniser_.hear({samples, samples + chunk->alen / sizeof(std::int16_t)}, grammar);
  }

  support::Recogniser recogniser_;
};

TEST_F(CroupierCalls, EveryResultIsHeardAsItself) {
  using Grammar = support::Recogniser::Grammar;
  for (const Grammar grammar : {Grammar::Calls, Grammar::Numbers}) {
    SCOPED_TRACE(grammar == Grammar::Calls ? "calls" : "numbers");
    for (const auto& [words, sound] : support::Recogniser::calls()) EXPECT_EQ(hear(sound, grammar), words);
  }
}

// A voice whose power all lies in the low formants sounds muffled; a clear one reaches well above them.
TEST_F(BakedSounds, TheCroupierSpeaksClearly) {
  constexpr double kLowestRolloff = 4000;  // Hertz, under which 99 % of the power of all the calls lies.
  std::vector<std::string> calls{"00", "Red", "Black"};
  for (int number = 0; number <= 36; ++number) calls.push_back(std::to_string(number));
  Audio all;
  for (const std::string& call : calls) {
    const Audio voice = heard("gres/roulette/audio/" + call + ".mp3");
    all.insert(all.end(), voice.begin(), voice.end());
  }
  const double hertz = rolloff(all, 0.99);
  std::cout << "the croupier: 99 % of the power under " << hertz << " Hz\n";
  EXPECT_GE(hertz, kLowestRolloff);
}

}  // namespace
}  // namespace bake::sound
