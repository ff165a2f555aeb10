// The baked sounds as the player hears them together: decoded as the game decodes them, and measured by a
// loudness meter (BS.1770: K-weighting, 400 ms blocks, gated integration, true peak).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <numbers>
#include <tuple>

#include <SDL.h>
#include <SDL_mixer.h>
#include <ebur128.h>
#include <fmt/core.h>
#include <fmt/ranges.h>

#include "app/datas/Config.h"
#include "app/slots/SlotTest.h"
#include "app/views/Screens.h"
#include "app/views/common/TaskInfoFinish.h"
#include "app/views/shop/VIPLevelUp.h"
#include "app/views/solt1/SlotTheme.h"
#include "app/views/solt1/bonus/BigWin.h"
#include "app/views/solt1/bonus/FlipBox.h"
#include "app/views/solt1/bonus/ScatteBonus.h"
#include "app/views/solt1/match/MatchRound.h"
#include "app/views/solt1/round/RoundOutcome.h"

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

// Below the bass's top, where a low thump drowns in the music.
Biquad bassFilter() {
  constexpr double kTop = 250;
  const double w = 2 * std::numbers::pi * kTop / kRate;
  const double alpha = std::sin(w) / (2 * std::numbers::sqrt2 / 2);
  const double a0 = 1 + alpha;
  return {(1 - std::cos(w)) / 2 / a0, (1 - std::cos(w)) / a0, (1 - std::cos(w)) / 2 / a0,
          -2 * std::cos(w) / a0, (1 - alpha) / a0};
}

constexpr std::size_t kBlock = kRate * 4 / 10;
constexpr std::size_t kHop = kRate / 10;

// libebur128's meter, fed 100 ms at a time. A sound shorter than the meter's 400 ms block is followed by
// silence.
class Meter {
public:
  explicit Meter(int mode) : state_(ebur128_init(2, kRate, mode)) {
    if (!state_) throw std::bad_alloc();
  }
  ebur128_state* state() const { return state_.get(); }

  /// Calls `heard(first, count)` after each 100 ms.
  template <typename Heard>
  void feed(const std::vector<Frame>& audio, Heard heard) {
    std::vector<Frame> padded;
    if (audio.size() < kBlock) {
      padded = audio;
      padded.resize(kBlock);
    }
    const std::vector<Frame>& frames = padded.empty() ? audio : padded;
    for (std::size_t first = 0; first < frames.size(); first += kHop) {
      const std::size_t count = std::min(kHop, frames.size() - first);
      ebur128_add_frames_float(state_.get(), &frames[first].left, count);
      heard(first, count);
    }
  }

private:
  struct Destroy {
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
  };
  std::unique_ptr<ebur128_state, Destroy> state_;
};

struct Measures {
  double integrated = 0;          ///< LUFS
  double loudest = 0;             ///< The loudest 400 ms, in LUFS.
  std::vector<double> momentary;  ///< Of each 400 ms, 100 ms apart, in LUFS.
  double seconds = 0;             ///< Until the last sample above -60 dBFS.
  double offset = 0;     ///< The largest mean of a channel, over the whole sound or any second of it.
  double bassShare = 0;  ///< Of the sound's power.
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

  Biquad bassLeft = bassFilter();
  Biquad bassRight = bassFilter();
  double bass = 0;
  double whole = 0;
  for (const Frame& frame : audio) {
    const double bl = bassLeft(frame.left);
    const double br = bassRight(frame.right);
    bass += bl * bl + br * br;
    whole += double{frame.left} * frame.left + double{frame.right} * frame.right;
  }
  result.bassShare = bass / (whole + 1e-30);

  Meter meter(EBUR128_MODE_I);
  meter.feed(audio, [&](std::size_t first, std::size_t count) {
    // A block is whole once its last 100 ms have come.
    if (count < kHop || first + kHop < kBlock) return;
    double momentary = 0;
    ebur128_loudness_momentary(meter.state(), &momentary);
    result.momentary.push_back(momentary);
  });
  result.loudest = *std::ranges::max_element(result.momentary);
  ebur128_loudness_global(meter.state(), &result.integrated);
  return result;
}

// The highest level between the samples too, read four times as finely as they lie, in either channel.
struct Peak {
  double level = 0;  ///< dBTP
  double at = 0;     ///< Seconds from the start, to the 100 ms.
};
Peak truePeak(const std::vector<Frame>& audio) {
  Meter meter(EBUR128_MODE_TRUE_PEAK);
  double peak = 0;
  double at = 0;
  meter.feed(audio, [&](std::size_t first, std::size_t) {
    for (unsigned channel = 0; channel < 2; ++channel) {
      double hopPeak = 0;
      ebur128_prev_true_peak(meter.state(), channel, &hopPeak);
      if (hopPeak > peak) std::tie(peak, at) = std::pair(hopPeak, static_cast<double>(first) / kRate);
    }
  });
  return {20 * std::log10(peak + 1e-12), at};
}

class SoundMix : public app::solt1::SlotTest {
protected:
  using Kind = drive::Transcript::Kind;

  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, 1024, nullptr, 0), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  /// Decoded once a run. `file` is a path below the build's res/, or a name in the slot sounds' folder.
  static const std::vector<Frame>& decoded(const std::string& file) {
    static std::map<std::string, std::vector<Frame>> decoded;
    const std::string path = file.starts_with("res/") ? file : std::string(kFolder).append(file);
    if (const auto known = decoded.find(path); known != decoded.end()) return known->second;
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(path.c_str()),
                                                                     Mix_FreeChunk);
    if (!chunk) throw std::runtime_error(fmt::format("{}: {}", path, Mix_GetError()));
    const auto* frames = reinterpret_cast<const Frame*>(chunk->abuf);
    return decoded[path] = {frames, frames + chunk->alen / sizeof(Frame)};
  }
  static const Measures& heard(const std::string& file) {
    static std::map<std::string, Measures> measured;
    if (const auto known = measured.find(file); known != measured.end()) return known->second;
    return measured[file] = measure(decoded(file));
  }

  /// What the player heard of the game since the transcript began, as the mixer plays it at the game's
  /// volumes (all full): every sound from its time on, and a loop, the music too, round and round until it
  /// is stopped. Or `music` alone.
  std::vector<Frame> mixHeard(const std::string& music, bool musicAlone = false) {
    const auto& entries = game.transcript().entries();
    const double begin = entries.empty() ? game.now() : entries.front().t;
    const auto frameAt = [begin](double t) {
      return static_cast<std::size_t>(std::lround((t - begin) * kRate));
    };
    std::vector<Frame> mix(frameAt(game.now()));
    const auto lay = [&mix](const std::vector<Frame>& sound, std::size_t from, std::size_t to, bool loops) {
      for (std::size_t i = from; i < std::min(to, mix.size()) && (loops || i - from < sound.size()); ++i) {
        const Frame& frame = sound[(i - from) % sound.size()];
        mix[i].left += frame.left;
        mix[i].right += frame.right;
      }
    };
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
      if (entry->kind != Kind::Sound) continue;
      const std::string path = "res/" + entry->name;
      const bool isMusic =
          std::filesystem::path(entry->name).filename() == std::filesystem::path(music).filename();
      if (musicAlone && !isMusic) continue;
      const bool loops = entry->has(drive::Transcript::kLoop);
      std::size_t to = mix.size();
      if (loops) {
        const auto stop = std::find_if(entry, entries.end(), [&entry](const auto& later) {
          return later.kind == Kind::Stop && later.name == entry->name;
        });
        if (stop != entries.end()) to = frameAt(stop->t);
      }
      lay(decoded(path), frameAt(entry->t), to, loops);
    }
    return mix;
  }

  const auto& themes() { return game.app().config().table<SlotTheme>(); }

  /// Nothing that the player has heard came near full scale, and nothing burst out of the music: each 400 ms
  /// is measured against the music of the same 400 ms, or against the music's own level where it was quieter.
  void expectWithinTheMusic(const std::string& music) {
    constexpr double kHighestPeak = -1;  // dBTP
    constexpr double kMostOverMusic = 6;
    const std::vector<Frame> mix = mixHeard(music);
    const Peak peak = truePeak(mix);
    const std::vector<double> heardMix = measure(mix).momentary;
    const std::vector<double> heardMusic = measure(mixHeard(music, true)).momentary;
    const double level = heard(music).integrated;
    double over = -100;
    std::size_t at = 0;
    for (std::size_t i = 0; i < heardMix.size(); ++i) {
      const double burst = heardMix[i] - std::max(heardMusic[i], level);
      if (burst > over) std::tie(over, at) = std::pair(burst, i);
    }
    std::cout << music << ": true peak " << peak.level << " dBTP, " << peak.at << " s in; the loudest burst "
              << over << " LU over the music, " << static_cast<double>(at) / 10 << " s in\n";
    EXPECT_LE(peak.level, kHighestPeak) << music;
    EXPECT_LE(over, kMostOverMusic) << music;
  }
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
// The tournament's five stops land one step of the reels (50 ms) apart, and are heard as one burst.
TEST_F(SoundMix, TheMachineIsHeardOverTheMusic) {
  constexpr double kMostUnderMusic = 2;
  constexpr double kMostBass = 0.1;
  constexpr double kTournamentStopsApart = 0.05;
  struct Machine {
    std::string name, music;
    std::vector<std::string> sounds, stops;
    bool stopsTogether = false;
  };
  std::vector<Machine> machines{
      {"tournament",
       "777_music_a.mp3",
       {"777_Button_spin_Press.mp3", "777_Button_spin_Release.mp3", "777_ReelSpin.mp3"},
       {},
       true}};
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
    std::vector<Frame> burst;
    for (std::size_t reel = 0; reel < machine.stops.size(); ++reel) {
      const std::string& stop = machine.stops[reel];
      EXPECT_LT(heard(stop).bassShare, kMostBass) << stop;
      if (!machine.stopsTogether) {
        EXPECT_GE(heard(stop).loudest, music - kMostUnderMusic) << stop << " under " << machine.music;
        continue;
      }
      const std::vector<Frame>& sound = decoded(stop);
      const auto start =
          static_cast<std::size_t>(std::lround(static_cast<double>(reel) * kTournamentStopsApart * kRate));
      burst.resize(std::max(burst.size(), start + sound.size()));
      for (std::size_t i = 0; i < sound.size(); ++i) {
        burst[start + i].left += sound[i].left;
        burst[start + i].right += sound[i].right;
      }
    }
    if (machine.stopsTogether) {
      EXPECT_GE(measure(burst).loudest, music - kMostUnderMusic) << "the stops";
    }
  }
}

// Every room plays its music at one level, so that no room seems quieter than the next.
TEST_F(SoundMix, AllMusicLiesAtOneLevel) {
  constexpr double kMostApart = 1;
  std::map<std::string, double> levels;
  for (const std::string music :
       {"res/gres/audio/main_back.mp3", "res/gres/roulette/audio/roulette_back.mp3", "777_music_a.mp3"})
    levels[music] = heard(music).integrated;
  for (const SlotTheme& theme : themes()) levels[theme.music.back] = heard(theme.music.back).integrated;
  const auto [quietest, loudest] =
      std::ranges::minmax_element(levels, {}, [](const auto& entry) { return entry.second; });
  EXPECT_LE(loudest->second - quietest->second, kMostApart)
      << quietest->first << " at " << quietest->second << " LUFS, " << loudest->first << " at "
      << loudest->second;
}

// A spin that won nothing says so over the music, softly: it is heard after most spins.
TEST_F(SoundMix, ALossIsHeardGentlyOverTheMusic) {
  constexpr double kMostUnderMusic = 4;
  for (const SlotTheme& theme : themes()) {
    SCOPED_TRACE(theme.id);
    const double under = heard(theme.music.back).integrated - heard(theme.music.win0).loudest;
    EXPECT_LE(under, kMostUnderMusic) << theme.music.win0 << " under " << theme.music.back;
    EXPECT_GE(under, 0) << theme.music.win0 << " over " << theme.music.back;
  }
}

// A celebration is over when the screen moves on without the player: a popup closes itself, the screen takes
// the next spin, or the celebration ends. The jackpot's popup waits for a tap, and its tune keeps to the big
// win's time; the level-up box, which waits too, shares the VIP level's tune.
TEST_F(SoundMix, CelebrationsEndWithTheirShow) {
  using app::solt1::BigWin;
  using app::solt1::FlipBox;
  using app::solt1::MatchRound;
  using app::solt1::RoundOutcome;
  using app::solt1::ScatteBonus;
  for (const SlotTheme& theme : themes()) {
    SCOPED_TRACE(theme.id);
    EXPECT_LE(heard(theme.music.bigWin).seconds, BigWin::kAutoCloseSeconds) << theme.music.bigWin;
    EXPECT_LE(heard(theme.music.jackpot).seconds, BigWin::kAutoCloseSeconds) << theme.music.jackpot;
    EXPECT_LE(heard(theme.music.win).seconds, RoundOutcome::kWinDisplaySeconds) << theme.music.win;
    EXPECT_LE(heard(theme.music.win0).seconds, RoundOutcome::kWinDisplaySeconds) << theme.music.win0;
    if (!theme.music.scatter.empty()) {
      EXPECT_LE(heard(theme.music.scatter).seconds, ScatteBonus::kAutoCloseSeconds) << theme.music.scatter;
    }
  }
  for (int tier = 1; tier <= 4; ++tier) {
    const std::string win = fmt::format("777_Win0{}.mp3", tier);
    EXPECT_LE(heard(win).seconds, MatchRound::kOutcomeSeconds) << win;
  }
  EXPECT_LE(heard("bonus_reward.mp3").seconds, FlipBox::kPrizeSeconds);
  EXPECT_LE(heard("res/gres/audio/complete.mp3").seconds, app::TaskInfoFinish::kLifeSeconds);
  EXPECT_LE(heard("res/gres/audio/VIPLVup.mp3").seconds, app::VIPLevelUp::kLifeSeconds);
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

// The tournament's reels land 50 ms apart and the win tune comes with the last: the loudest moment of its
// play, whatever it wins.
TEST_F(SoundMix, TheTournamentsSpinsStayWithinItsMusic) {
  enterLobby();
  editPlayer([](server::Player& player) { player.level = 60; });
  script("tap rightPageBtn\nwait 0.6");
  forget();
  script("tap #1013/itemBack\nuntil screen solt1.MatchScene\nwait 1");
  for (const int odds : {0, 25, 50, 75}) {
    game.line().patch("bet", fmt::format(R"({{"odds": {}}})", odds));
    script("tap spinBtn\nwait 5");
  }
  EXPECT_THAT(sounds(), testing::IsSupersetOf({"777_Win01.mp3", "777_Win04.mp3", "777_Stop_05.mp3"}));
  expectWithinTheMusic("777_music_a.mp3");
}

// Every machine's play, its wins, big wins and jackpots included.
TEST_F(SoundMix, EveryMachinesSpinsStayWithinItsMusic) {
  using server::slots::Outcome;
  enterRoom();
  script("tap menuBtn\nuntil screen MainScene");
  namespace ids = app::solt1::game;
  for (const int id : {ids::kLuckySevens, ids::kJackpotFruits, ids::kJungleEyes, ids::kHiddenEmpire,
                       ids::kMonsterLab, ids::kStarlightDiva, ids::kDinoLand, ids::kSeaBed,
                       ids::kPyramidQuest, ids::kCandyTown, ids::kHolyDragon}) {
    SCOPED_TRACE(id);
    const SlotTheme& theme = app::solt1::shownTheme(game.app().config(), id);
    forget();
    joinGame(theme.id, app::screen::kSlots);
    game.wait(theme.musictime + 1);
    for (const Outcome outcome : {Outcome::Loss, Outcome::LineWin, Outcome::BigWin, Outcome::Jackpot}) {
      try {
        stage(outcome);
      } catch (const std::runtime_error&) {
        continue;  // The machine has no such outcome.
      }
      game.tap("spinBtn");
      game.wait(8);
      for (const char* popup : {"#1889/layoutContrller", "#1869/returnBtn"}) {
        if (game.isShown(popup)) game.tap(popup);
      }
      untilIdle();
      game.wait(1);
    }
    expectWithinTheMusic(theme.music.back);
    script("tap menuBtn\nuntil screen MainScene");
  }
}

// Two packs bought in quick succession: the first finishes a task and the second reaches a VIP level, so that
// both celebrations and both purchases' sounds are heard together over the lobby's music.
TEST_F(SoundMix, ThePurchasesCelebrationsStayWithinTheLobbysMusic) {
  enterLobby();
  script("tap shopBtn\nuntil cell1\nwait 0.1\ntap cell5\nwait 1.5\ntap cell5\nwait 3");
  EXPECT_THAT(sounds(), testing::IsSupersetOf({"complete.mp3", "VIPLVup.mp3", "cm.mp3"}));
  expectWithinTheMusic("res/gres/audio/main_back.mp3");
}

}  // namespace
