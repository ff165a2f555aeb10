#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <numbers>
#include <thread>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include "platform/Surroundings.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SpeechOverMusic.h"
#include "support/Intelligibility.h"
#include "support/Recogniser.h"

namespace platform {
namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBuffer = 2 * 1024;  // Samples of the device's buffer, both sides.

double decibels(double power) {
  return 10 * std::log10(power);
}

// A steady tone under a plain effect and then under speech, buffer by buffer, as the device hands them over.
// Gives the music's level against the tone's own, in decibels, over each sixtieth of a second, which holds a
// whole number of the tone's periods.
std::vector<double> levelsOver(SpeechOverMusic& mix, double hertz, std::size_t buffers,
                               std::size_t speechFrom, std::size_t speechTo) {
  constexpr double kTone = 10'000;
  constexpr std::size_t kStretch = kRate / 60;
  const std::vector<std::int16_t> silence(kBuffer);
  std::vector<double> heard;
  for (std::size_t buffer = 0; buffer < buffers; ++buffer) {
    // Silent effects, so that what is heard is the music alone.
    mix.take(0, silence.data(), kBuffer);
    // Speech that ends halfway through its last buffer.
    if (buffer >= speechFrom && buffer < speechTo)
      mix.take(1, silence.data(), buffer + 1 < speechTo ? kBuffer : kBuffer / 2);
    std::vector<std::int16_t> music(kBuffer);
    for (std::size_t i = 0; i < kBuffer / 2; ++i) {
      const std::size_t frame = buffer * (kBuffer / 2) + i;
      const double t = static_cast<double>(frame) / kRate;
      music[2 * i] = music[2 * i + 1] =
          static_cast<std::int16_t>(std::lround(kTone * std::sin(2 * std::numbers::pi * hertz * t)));
    }
    mix.finish(music.data(), kBuffer);
    for (std::size_t i = 0; i < kBuffer; i += 2) heard.push_back(music[i]);
  }
  std::vector<double> levels;
  for (std::size_t first = 0; first + kStretch <= heard.size(); first += kStretch) {
    double power = 0;
    for (std::size_t i = first; i < first + kStretch; ++i) power += heard[i] * heard[i];
    levels.push_back(decibels(power / kStretch / (kTone * kTone / 2)));
  }
  return levels;
}

// Each band of the music gives way by its own depth, smoothly, from the start of the speech until a moment
// after its end, and then comes back whole.
TEST(SpeechOverMusic, EachBandOfTheMusicGivesWayWhileSpeechSoundsAndThenComesBack) {
  constexpr std::size_t kSpeechFrom = 10;
  constexpr std::size_t kSpeechTo = 30;
  const double speechStarts = kSpeechFrom * 1024.0 / kRate;
  const double speechEnds = (kSpeechTo - 1 + 0.5) * 1024.0 / kRate;
  const struct {
    double hertz;
    std::size_t band;
  } tones[] = {{60, 0}, {180, 1}, {960, 2}, {5040, 3}};
  for (const auto& tone : tones) {
    SCOPED_TRACE(tone.hertz);
    SpeechOverMusic mix(kRate);
    mix.setSpeech(0, false);
    mix.setSpeech(1, true);
    const std::vector<double> levels = levelsOver(mix, tone.hertz, 150, kSpeechFrom, kSpeechTo);
    const auto at = [&levels](double seconds) {
      return levels[static_cast<std::size_t>(std::ceil(seconds * 60))];
    };
    const double depth = SpeechOverMusic::kDepths[tone.band];
    // Between two crossovers a tone still hears a little of its neighbours' bands.
    constexpr double kNear = 4;

    EXPECT_NEAR(at(speechStarts - 0.02), 0, 0.2) << "a plain effect does not lower the music";
    EXPECT_GT(at(speechStarts), -depth / 3) << "it eases down, with no cut";
    EXPECT_NEAR(at(speechStarts + 0.1), -depth, kNear);
    EXPECT_NEAR(at(speechEnds + 0.5), -depth, kNear) << "between the colour and the number";
    const double comingBack = at(speechEnds + 0.9);
    EXPECT_LT(comingBack, -0.2 * depth) << "it comes back gradually";
    EXPECT_GT(comingBack, -0.9 * depth);
    EXPECT_GT(at(speechEnds + 1.3), -3) << "and is soon back";
    EXPECT_NEAR(at(3), 0, 0.2);
  }
}

TEST(SpeechOverMusic, LaysTheEffectsOverTheMusicAtTheirVolume) {
  SpeechOverMusic mix(kRate);
  mix.setSpeech(0, false);
  mix.setEffectsVolume(0.6F);
  const std::vector<std::int16_t> effect{30'000, -30'000, 1000, -1000};
  // The first half of a looped effect's buffer comes at its end, the rest at its start again.
  mix.take(0, effect.data(), 2);
  mix.take(0, effect.data() + 2, 2);
  mix.take(2, effect.data(), 4);
  std::vector<std::int16_t> music(4);
  mix.finish(music.data(), music.size());
  EXPECT_THAT(music, testing::ElementsAre(32767, -32768, 1200, -1200));
}

// The croupier's calls over the room's music, as the player hears them from the game's mixer at its volumes:
// each in turn, 3 s apart so that the music is back in full before the next, through SDL's driver that
// writes a file as fast as it can. The recogniser hears each call's own stretch of the mix.
class CroupierOverTheMusic : public testing::Test {
protected:
  static constexpr double kFirstCall = 20;  // Seconds into the music.
  static constexpr double kCallsApart = 3;

  struct Cue {
    std::size_t frame;
    std::function<void()> act;
  };

  // Runs on the device's own thread after each buffer, so that the cues fall on known frames.
  static void listen(void* self, Uint8* stream, int bytes) {
    auto& test = *static_cast<CroupierOverTheMusic*>(self);
    if (test.done_) return;
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    test.heard_.insert(test.heard_.end(), samples, samples + bytes / 2);
    while (test.next_ < test.cues_.size() && test.cues_[test.next_].frame <= test.heard_.size() / 2) {
      test.cues_[test.next_++].act();
    }
    if (test.next_ == test.cues_.size()) test.done_ = true;
  }

  /// The heard stretch, mono at the rate of a listener's instrument.
  std::vector<std::int16_t> stretch(std::size_t from, std::size_t to, int rate) const {
    return mono(heard_.data() + 2 * from, to - from, rate);
  }

  // SDL's converter keeps back the last few hundredths of a second of what it is given, so some silence
  // follows the samples through it.
  static std::vector<std::int16_t> mono(const std::int16_t* samples, std::size_t frames, int rate) {
    const std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> convert(
        SDL_NewAudioStream(AUDIO_S16SYS, 2, kRate, AUDIO_S16SYS, 1, rate), SDL_FreeAudioStream);
    SDL_AudioStreamPut(convert.get(), samples, static_cast<int>(4 * frames));
    const std::vector<std::int16_t> silence(kRate / 5);
    SDL_AudioStreamPut(convert.get(), silence.data(), static_cast<int>(2 * silence.size()));
    SDL_AudioStreamFlush(convert.get());
    std::vector<std::int16_t> converted(static_cast<std::size_t>(SDL_AudioStreamAvailable(convert.get())) /
                                        2);
    SDL_AudioStreamGet(convert.get(), converted.data(), static_cast<int>(2 * converted.size()));
    converted.resize(static_cast<std::size_t>(static_cast<double>(frames) * rate / kRate));
    return converted;
  }

  ScopedVariable driver{"SDL_AUDIODRIVER", "disk"};
  ScopedVariable output{"SDL_DISKAUDIOFILE", "/dev/null"};
  ScopedVariable hurry{"SDL_DISKAUDIODELAY", "0"};
  std::vector<Cue> cues_;
  std::size_t next_ = 0;
  std::vector<std::int16_t> heard_;
  std::atomic<bool> done_ = false;
};

TEST_F(CroupierOverTheMusic, EveryCallIsHeardOverTheRoomsMusic) {
  const std::filesystem::path folder = "res/gres/roulette/audio";
  const auto calls = support::Recogniser::calls();
  struct Heard {
    std::size_t from = 0, to = 0;
    const Mix_Chunk* alone = nullptr;  ///< The call as the device plays it.
  };
  std::vector<Heard> spans(calls.size());
  SoundDevice device;
  ASSERT_TRUE(device.loadMusic(folder / "roulette_back.mp3"));
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Mix_Chunk* chunk = device.loadEffect(folder / calls[i].sound);
    ASSERT_TRUE(chunk) << calls[i].sound;
    spans[i].alone = chunk;
    const auto at = static_cast<std::size_t>((kFirstCall + kCallsApart * static_cast<double>(i)) * kRate);
    cues_.push_back(
        {at, [this, &device, &span = spans[i], file = folder / calls[i].sound, length = chunk->alen / 4] {
           span.from = heard_.size() / 2;
           span.to = span.from + length;
           device.playEffect(engine::EffectId{1}, file, false, engine::EffectKind::Speech);
         }});
  }
  cues_.push_back(
      {static_cast<std::size_t>((kFirstCall + kCallsApart * static_cast<double>(calls.size())) * kRate),
       [] {}});
  // The music starts with the first buffer heard, so that each call falls on the same stretch of it.
  cues_.insert(cues_.begin(),
               {0, [&device, music = folder / "roulette_back.mp3"] { device.playMusic(music, true); }});
  Mix_SetPostMix(listen, this);
  // Under the sanitizers the device mixes only a few times as fast as it plays.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (!done_ && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(done_);
  Mix_SetPostMix(nullptr, nullptr);

  const support::Recogniser recogniser;
  int understood = 0;
  double worst = 1, sum = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Heard& span = spans[i];
    const std::string heard = recogniser.hear(stretch(span.from, span.to, support::Recogniser::kRate),
                                              support::Recogniser::Grammar::Calls);
    understood += heard == calls[i].words;
    EXPECT_EQ(heard, calls[i].words);

    // How well a listener makes the call out in the mix, against the call alone.
    const auto floats = [](const std::vector<std::int16_t>& samples) {
      return std::vector<float>(samples.begin(), samples.end());
    };
    const double clear =
        support::Intelligibility::of(floats(mono(reinterpret_cast<const std::int16_t*>(span.alone->abuf),
                                                 span.to - span.from, support::Intelligibility::kRate)),
                                     floats(stretch(span.from, span.to, support::Intelligibility::kRate)));
    EXPECT_GE(clear, 0.95) << calls[i].words << ", " << static_cast<double>(span.from) / kRate - kFirstCall
                           << " s after the first call";
    worst = std::min(worst, clear);
    sum += clear;
  }
  std::cout << "over the music: " << understood << " of " << calls.size()
            << " calls understood; intelligibility " << sum / static_cast<double>(calls.size())
            << " on average, " << worst << " at worst\n";
}

}  // namespace
}  // namespace platform
