// The game's own sounds, as baked beside the tests and decoded as the mixer does.
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "bake/sound/Listening.h"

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
  // Slices of a fifth of a second or so: a tune's notes, not just its key.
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

}  // namespace
}  // namespace bake::sound
