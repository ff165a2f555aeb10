// The game's own sounds, as baked beside the tests and decoded as the mixer does.
#include <cstdio>
#include <filesystem>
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

// A speech recogniser stands in for a player who is not looking at the wheel. It is held to the croupier's
// calls, and then to every number up to 99, so that it cannot take a call for the nearest one that it knows.
class CroupierCalls : public OpenMixer {
protected:
  // The recogniser's models are made for 16-bit mono at 16 kHz, so the mixer gives it that.
  static constexpr int kHeardRate = 16000;

  CroupierCalls() : OpenMixer(kHeardRate, AUDIO_S16SYS, 1) {}

  void SetUp() override {
    OpenMixer::SetUp();
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "calls.gram") << grammar(calls(37));
    std::ofstream(folder_ / "numbers.gram") << grammar(calls(100));
  }

  void TearDown() override {
    OpenMixer::TearDown();
    std::filesystem::remove_all(folder_);
  }

  /// The numbers from 0 to `count` - 1 in words.
  static std::vector<std::string> calls(std::size_t count) {
    const std::vector<std::string> units{"zero",    "one",     "two",       "three",    "four",
                                         "five",    "six",     "seven",     "eight",    "nine",
                                         "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                         "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    std::vector<std::string> words = units;
    for (const std::string tens :
         {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"}) {
      for (int unit = 0; unit < 10 && words.size() < count; ++unit) {
        words.push_back(unit == 0 ? tens : tens + " " + units[static_cast<std::size_t>(unit)]);
      }
    }
    words.resize(std::min(words.size(), count));
    return words;
  }

  static std::string grammar(const std::vector<std::string>& numbers) {
    std::string rule = "#JSGF V1.0;\ngrammar calls;\npublic <call> = double zero | red | black";
    for (const std::string& number : numbers) rule += " | " + number;
    return rule + ";\n";
  }

  // 16-bit mono at the rate heard.
  static void writeWave(const std::filesystem::path& path, const Uint8* samples, Uint32 bytes) {
    std::ofstream file(path, std::ios::binary);
    const auto put = [&file](std::uint32_t value, int size) {
      for (int i = 0; i < size; ++i) file.put(static_cast<char>(value >> (8 * i) & 0xff));
    };
    file << "RIFF";
    put(36 + bytes, 4);
    file << "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // Whole numbers.
    put(1, 2);  // One channel.
    put(kHeardRate, 4);
    put(2 * kHeardRate, 4);
    put(2, 2);
    put(16, 2);
    file << "data";
    put(bytes, 4);
    file.write(reinterpret_cast<const char*>(samples), bytes);
  }

  // What the recogniser makes of a baked call, held to one of the grammars.
  std::string hear(const std::string& path, const std::string& grammar) const {
    const std::string file = readBaked(path);
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(
        Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1), Mix_FreeChunk);
    if (!chunk) throw std::runtime_error(Mix_GetError());
    const std::filesystem::path wave = folder_ / "call.wav";
    writeWave(wave, chunk->abuf, chunk->alen);

    const std::string model = SPINHALL_SPEECH_MODEL;
    const std::string command = fmt::format(
        "{} -infile {} -hmm {}/en-us -dict {}/cmudict-en-us.dict -jsgf {} -samprate {} 2>/dev/null",
        SPINHALL_RECOGNISER, wave.string(), model, model, (folder_ / (grammar + ".gram")).string(),
        kHeardRate);
    const std::unique_ptr<FILE, decltype(&pclose)> output(popen(command.c_str(), "r"), pclose);
    std::string heard;
    for (int c = 0; output && (c = std::fgetc(output.get())) != EOF;) heard += static_cast<char>(c);
    while (!heard.empty() && heard.back() == '\n') heard.pop_back();
    return heard;
  }

  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() /
      fmt::format("spinhall-calls-{}", testing::UnitTest::GetInstance()->random_seed());
};

TEST_F(CroupierCalls, EveryResultIsHeardAsItself) {
  const std::vector<std::string> words = calls(37);
  for (const std::string grammar : {"calls", "numbers"}) {
    SCOPED_TRACE(grammar);
    for (std::size_t number = 0; number < words.size(); ++number) {
      EXPECT_EQ(hear(fmt::format("gres/roulette/audio/{}.mp3", number), grammar), words[number]);
    }
    EXPECT_EQ(hear("gres/roulette/audio/00.mp3", grammar), "double zero");
    EXPECT_EQ(hear("gres/roulette/audio/Red.mp3", grammar), "red");
    EXPECT_EQ(hear("gres/roulette/audio/Black.mp3", grammar), "black");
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
