#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include "platform/Surroundings.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SpeechOverMusic.h"
#include "support/Recogniser.h"

namespace platform {
namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBuffer = 2 * 1024;  // Samples of the device's buffer, both sides.

double decibels(double gain) {
  return 20 * std::log10(gain);
}

// Steady music under a plain effect and then under speech, buffer by buffer, as the device hands them over.
// Gives the gain that the music kept, frame by frame.
std::vector<double> musicGainOver(SpeechOverMusic& mix, std::size_t buffers, std::size_t speechFrom,
                                  std::size_t speechTo, std::size_t effectFrom) {
  constexpr std::int16_t kMusic = 10'000;
  std::vector<double> gains;
  const std::vector<std::int16_t> silence(kBuffer);
  for (std::size_t buffer = 0; buffer < buffers; ++buffer) {
    // Silent effects, so that what is heard is the music alone.
    if (buffer >= effectFrom) mix.take(0, silence.data(), kBuffer);
    // Speech that ends halfway through its last buffer.
    if (buffer >= speechFrom && buffer < speechTo)
      mix.take(1, silence.data(), buffer + 1 < speechTo ? kBuffer : kBuffer / 2);
    std::vector<std::int16_t> music(kBuffer, kMusic);
    mix.finish(music.data(), kBuffer);
    for (std::size_t i = 0; i < kBuffer; i += 2) gains.push_back(music[i] / double{kMusic});
  }
  return gains;
}

TEST(SpeechOverMusic, TheMusicGivesWaySmoothlyWhileSpeechSoundsAndThenComesBack) {
  SpeechOverMusic mix(kRate);
  mix.setSpeech(0, false);
  mix.setSpeech(1, true);
  constexpr std::size_t kSpeechFrom = 10;
  constexpr std::size_t kSpeechTo = 30;
  const std::vector<double> gains = musicGainOver(mix, 150, kSpeechFrom, kSpeechTo, 2);
  const auto at = [&gains](double seconds) {
    return decibels(gains[static_cast<std::size_t>(seconds * kRate)]);
  };
  const double speechStarts = kSpeechFrom * 1024.0 / kRate;
  const double speechEnds = (kSpeechTo - 1 + 0.5) * 1024.0 / kRate;

  EXPECT_NEAR(at(speechStarts - 0.01), 0, 0.01) << "a plain effect does not lower the music";
  EXPECT_NEAR(at(speechStarts + 0.06), -SpeechOverMusic::kDepth, 0.1);
  EXPECT_NEAR(at(speechEnds + 0.5), -SpeechOverMusic::kDepth, 0.1) << "between the colour and the number";
  EXPECT_NEAR(at(3), 0, 0.01);
  double steepest = 0;
  for (std::size_t i = 1; i < gains.size(); ++i)
    steepest = std::max(steepest, std::abs(decibels(gains[i]) - decibels(gains[i - 1])));
  EXPECT_LT(steepest, 0.1) << "decibels from one frame to the next";
}

TEST(SpeechOverMusic, LaysTheEffectsOverTheMusicAtTheirVolume) {
  SpeechOverMusic mix(kRate);
  mix.setSpeech(0, false);
  mix.setEffectsVolume(0.5F);
  const std::vector<std::int16_t> effect{30'000, -30'000, 1000, -1000};
  // The first half of a looped effect's buffer comes at its end, the rest at its start again.
  mix.take(0, effect.data(), 2);
  mix.take(0, effect.data() + 2, 2);
  mix.take(2, effect.data(), 4);
  std::vector<std::int16_t> music{20'000, -20'000, 100, 100};
  mix.finish(music.data(), music.size());
  EXPECT_THAT(music, testing::ElementsAre(32767, -32768, 1100, -900));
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

  /// The heard stretch, in the recogniser's form.
  std::vector<std::int16_t> stretch(std::size_t from, std::size_t to) const {
    const std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> convert(
        SDL_NewAudioStream(AUDIO_S16SYS, 2, kRate, AUDIO_S16SYS, 1, support::Recogniser::kRate),
        SDL_FreeAudioStream);
    SDL_AudioStreamPut(convert.get(), heard_.data() + 2 * from, static_cast<int>(4 * (to - from)));
    SDL_AudioStreamFlush(convert.get());
    std::vector<std::int16_t> samples(static_cast<std::size_t>(SDL_AudioStreamAvailable(convert.get())) / 2);
    SDL_AudioStreamGet(convert.get(), samples.data(), static_cast<int>(2 * samples.size()));
    return samples;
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
  };
  std::vector<Heard> spans(calls.size());
  SoundDevice device;
  ASSERT_TRUE(device.loadMusic(folder / "roulette_back.mp3"));
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Mix_Chunk* chunk = device.loadEffect(folder / calls[i].sound);
    ASSERT_TRUE(chunk) << calls[i].sound;
    const auto at = static_cast<std::size_t>((kFirstCall + kCallsApart * static_cast<double>(i)) * kRate);
    cues_.push_back(
        {at, [this, &device, &span = spans[i], file = folder / calls[i].sound, length = chunk->alen / 4] {
           span = {heard_.size() / 2, heard_.size() / 2 + length};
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
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const std::string heard =
        recogniser.hear(stretch(spans[i].from, spans[i].to), support::Recogniser::Grammar::Calls);
    understood += heard == calls[i].words;
    EXPECT_EQ(heard, calls[i].words);
  }
  std::cout << "over the music: " << understood << " of " << calls.size() << " calls understood\n";
}

}  // namespace
}  // namespace platform
