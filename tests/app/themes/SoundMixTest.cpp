// The baked sounds as the player hears them together: decoded as the game decodes them, and measured as a
// loudness meter measures (K-weighting, 400 ms blocks, gated integration).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>
#include <fmt/ranges.h>

#include "app/datas/Config.h"
#include "app/views/solt1/SlotTheme.h"
#include "app/views/solt1/bonus/BigWin.h"
#include "app/views/solt1/match/MatchRound.h"
#include "app/views/solt1/round/RoundOutcome.h"
#include "support/GameTest.h"

namespace {

using app::solt1::SlotTheme;

constexpr int kRate = 44100;
constexpr std::string_view kFolder = "res/gres/solt1/audio/";

struct Frame {
  float left = 0;
  float right = 0;
};

class Biquad {
public:
  Biquad(double b0, double b1, double b2, double a1, double a2)
      : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

  double operator()(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = std::exchange(x1_, x);
    y2_ = std::exchange(y1_, y);
    return y;
  }

private:
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The meter's two stages: a shelf for the head's treble boost and a high pass for the ear's deafness to
// rumble.
class KFilter {
public:
  double operator()(double x) { return rumble_(shelf_(x)); }

private:
  static Biquad shelf() {
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / kRate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10, 3.999843853973347 / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  }
  static Biquad highPass() {
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / kRate);
    const double q = 0.5003270373238773;
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  }

  Biquad shelf_ = shelf();
  Biquad rumble_ = highPass();
};

// Below the bass's top, where a low thump drowns in the music.
Biquad bassFilter() {
  constexpr double kTop = 250;
  const double w = 2 * std::numbers::pi * kTop / kRate;
  const double alpha = std::sin(w) / (2 * std::numbers::sqrt2 / 2);
  const double a0 = 1 + alpha;
  return {(1 - std::cos(w)) / 2 / a0, (1 - std::cos(w)) / a0, (1 - std::cos(w)) / 2 / a0,
          -2 * std::cos(w) / a0, (1 - alpha) / a0};
}

double lufs(double power) {
  return -0.691 + 10 * std::log10(power + 1e-30);
}

struct Measures {
  double integrated = 0;  ///< LUFS
  double loudest = 0;     ///< The loudest 400 ms, in LUFS.
  double seconds = 0;     ///< Until the last sample above -60 dBFS.
  double offset = 0;      ///< The largest mean of a channel, over the whole sound or any second of it.
  double bassShare = 0;   ///< Of the sound's power.
};

Measures measure(const std::vector<Frame>& audio) {
  Measures result;
  constexpr float kAudible = 0.001F;
  for (std::size_t i = audio.size(); i-- > 0;) {
    if (std::max(std::abs(audio[i].left), std::abs(audio[i].right)) > kAudible) {
      result.seconds = static_cast<double>(i + 1) / kRate;
      break;
    }
  }

  const auto meanOver = [&audio](std::size_t first, std::size_t end) {
    double left = 0;
    double right = 0;
    for (std::size_t i = first; i < end; ++i) {
      left += audio[i].left;
      right += audio[i].right;
    }
    const auto count = static_cast<double>(end - first);
    return std::max(std::abs(left), std::abs(right)) / count;
  };
  result.offset = meanOver(0, audio.size());
  for (std::size_t first = 0; first + kRate <= audio.size(); first += kRate / 2)
    result.offset = std::max(result.offset, meanOver(first, first + kRate));

  // Power summed over both channels, with a block of silence after a sound shorter than a block.
  constexpr std::size_t kBlock = kRate * 4 / 10;
  constexpr std::size_t kHop = kRate / 10;
  std::vector<double> sums{0};
  KFilter left;
  KFilter right;
  Biquad bassLeft = bassFilter();
  Biquad bassRight = bassFilter();
  double bass = 0;
  double whole = 0;
  for (const Frame& frame : audio) {
    const double l = left(frame.left);
    const double r = right(frame.right);
    sums.push_back(sums.back() + l * l + r * r);
    const double bl = bassLeft(frame.left);
    const double br = bassRight(frame.right);
    bass += bl * bl + br * br;
    whole += double{frame.left} * frame.left + double{frame.right} * frame.right;
  }
  result.bassShare = bass / (whole + 1e-30);
  while (sums.size() < kBlock + 1) sums.push_back(sums.back());

  std::vector<double> blocks;
  for (std::size_t first = 0; first + kBlock < sums.size(); first += kHop)
    blocks.push_back((sums[first + kBlock] - sums[first]) / kBlock);
  result.loudest = lufs(*std::ranges::max_element(blocks));

  const auto gatedMean = [&blocks](double gate) {
    double total = 0;
    int count = 0;
    for (const double power : blocks) {
      if (lufs(power) <= gate) continue;
      total += power;
      ++count;
    }
    return count == 0 ? 0.0 : total / count;
  };
  result.integrated = lufs(gatedMean(lufs(gatedMean(-70)) - 10));
  return result;
}

class SoundMix : public support::GameTest {
protected:
  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, 1024, nullptr, 0), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  /// Measured once a run. `file` is a path below the build's res/, or a name in the slot sounds' folder.
  static const Measures& heard(const std::string& file) {
    static std::map<std::string, Measures> measured;
    const std::string path = file.starts_with("res/") ? file : std::string(kFolder).append(file);
    if (const auto known = measured.find(path); known != measured.end()) return known->second;
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(path.c_str()),
                                                                     Mix_FreeChunk);
    if (!chunk) throw std::runtime_error(fmt::format("{}: {}", path, Mix_GetError()));
    const auto* frames = reinterpret_cast<const Frame*>(chunk->abuf);
    return measured[path] = measure({frames, frames + chunk->alen / sizeof(Frame)});
  }

  const auto& themes() { return game.app().config().table<SlotTheme>(); }
};

TEST_F(SoundMix, NoSoundCarriesAnOffset) {
  constexpr double kMostOffset = 0.002;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("res")) {
    if (entry.path().extension() != ".mp3") continue;
    ++files;
    EXPECT_LT(heard(entry.path().string()).offset, kMostOffset) << entry.path();
  }
  EXPECT_GT(files, 100);
}

// The reels and the buttons are heard over every machine's music, and a reel's stop is a click, not a thump.
TEST_F(SoundMix, TheMachineIsHeardOverTheMusic) {
  constexpr double kMostUnderMusic = 2;
  constexpr double kMostBass = 0.1;
  struct Machine {
    std::string name, music;
    std::vector<std::string> sounds, stops;
  };
  std::vector<Machine> machines{
      {"tournament",
       "777_music_a.mp3",
       {"777_Button_spin_Press.mp3", "777_Button_spin_Release.mp3", "777_ReelSpin.mp3"},
       {}}};
  for (int reel = 1; reel <= 5; ++reel)
    machines.front().stops.push_back(fmt::format("777_Stop_0{}.mp3", reel));
  for (const SlotTheme& theme : themes()) {
    const auto& music = theme.music;
    machines.push_back({fmt::format("theme {}", theme.id), music.back, {music.button, music.reelspin}, {}});
    for (int reel = 0; reel < 5; ++reel) machines.back().stops.emplace_back(music.stop(reel));
  }

  for (const Machine& machine : machines) {
    SCOPED_TRACE(machine.name);
    const double music = heard(machine.music).integrated;
    for (const std::string& sound : machine.sounds)
      EXPECT_GE(heard(sound).loudest, music - kMostUnderMusic) << sound << " under " << machine.music;
    for (const std::string& stop : machine.stops) {
      EXPECT_GE(heard(stop).loudest, music - kMostUnderMusic) << stop << " under " << machine.music;
      EXPECT_LT(heard(stop).bassShare, kMostBass) << stop;
    }
  }
}

// A celebration is over when the screen moves on without the player: the big-win popup closes itself, or the
// screen takes the next spin. The jackpot's popup waits for a tap, and its tune keeps to the big win's time.
TEST_F(SoundMix, CelebrationsEndWithTheirShow) {
  using app::solt1::BigWin;
  using app::solt1::MatchRound;
  using app::solt1::RoundOutcome;
  for (const SlotTheme& theme : themes()) {
    SCOPED_TRACE(theme.id);
    EXPECT_LE(heard(theme.music.bigWin).seconds, BigWin::kAutoCloseSeconds) << theme.music.bigWin;
    EXPECT_LE(heard(theme.music.jackpot).seconds, BigWin::kAutoCloseSeconds) << theme.music.jackpot;
    EXPECT_LE(heard(theme.music.win).seconds, RoundOutcome::kWinDisplaySeconds) << theme.music.win;
    EXPECT_LE(heard(theme.music.win0).seconds, RoundOutcome::kWinDisplaySeconds) << theme.music.win0;
  }
  for (int tier = 1; tier <= 4; ++tier) {
    const std::string win = fmt::format("777_Win0{}.mp3", tier);
    EXPECT_LE(heard(win).seconds, MatchRound::kOutcomeSeconds) << win;
  }
}

TEST_F(SoundMix, TheTournamentsWinsClimbInEvenSteps) {
  std::vector<double> steps;
  for (int tier = 1; tier < 4; ++tier) {
    steps.push_back(heard(fmt::format("777_Win0{}.mp3", tier + 1)).integrated -
                    heard(fmt::format("777_Win0{}.mp3", tier)).integrated);
  }
  const auto [least, most] = std::ranges::minmax(steps);
  EXPECT_GE(least, 1) << fmt::format("{}", fmt::join(steps, ", "));
  EXPECT_LE(most - least, 1) << fmt::format("{}", fmt::join(steps, ", "));
}

}  // namespace
