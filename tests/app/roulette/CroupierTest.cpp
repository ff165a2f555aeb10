// The croupier in a roulette room, heard as the game's mixer plays it: the calls where the screens make them,
// over the room's music.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

#include "app/roulette/RouletteTest.h"
#include "platform/sound/SpeechOverMusic.h"

namespace app::roulette {
namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBuffer = 1024;  // Frames of the device's buffer.

using Samples = std::vector<std::int16_t>;

// Decodes in the device's format.
class Decoder {
public:
  Decoder() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    open_ = Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, static_cast<int>(kBuffer), nullptr, 0) == 0;
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  ~Decoder() {
    if (open_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Samples operator()(const std::string& file) const {
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(file.c_str()),
                                                                     Mix_FreeChunk);
    if (!chunk) throw std::runtime_error(file + ": " + Mix_GetError());
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    return {samples, samples + chunk->alen / 2};
  }

private:
  bool open_ = false;
};

double powerOf(const std::int16_t* samples, std::size_t count) {
  double power = 0;
  for (std::size_t i = 0; i < count; ++i) power += static_cast<double>(samples[i]) * samples[i];
  return power;
}

using Croupier = RouletteTest;

// Minutes in the room with nobody betting, round after round. The music makes way for each call, as far as
// the words need and no further, and is back soon after: it neither falls silent nor leaves the room quiet
// for long.
TEST_F(Croupier, TheMusicMakesWayForEachCallAndIsSoonBack) {
  constexpr double kMinutes = 4;
  enterRoom();
  const double from = game.now();
  game.wait(60 * kMinutes);

  const double musicStarts = lastHeard("roulette_back.mp3");
  ASSERT_GE(musicStarts, 0);
  const Decoder decode;
  const Samples music = decode("res/gres/roulette/audio/roulette_back.mp3");
  struct Call {
    std::size_t from, to;  ///< Frames since the music's start.
  };
  std::vector<Call> calls;
  for (const drive::Transcript::Entry& entry : game.transcript().entries()) {
    if (entry.kind != drive::Transcript::Kind::Sound || !entry.has(drive::Transcript::kSpeech)) continue;
    // The device starts a sound with its next buffer.
    const auto start =
        static_cast<std::size_t>(std::ceil((entry.t - musicStarts) * kRate / kBuffer)) * kBuffer;
    calls.push_back({start, start + decode("res/" + entry.name).size() / 2});
  }
  ASSERT_GE(calls.size(), 4 * kMinutes) << "the bets are called, and each result";

  // The music as the device plays it, with silent speech where the calls are, against the music alone as it
  // plays it, over each 50 ms.
  constexpr std::size_t kStretch = kRate / 20;
  platform::SpeechOverMusic mix(kRate), withoutCalls(kRate);
  mix.setSpeech(1, true);
  const auto first = static_cast<std::size_t>((from - musicStarts) * kRate) / kBuffer * kBuffer;
  const auto last = static_cast<std::size_t>((game.now() - musicStarts) * kRate);
  const Samples silence(2 * kBuffer);
  std::vector<double> down;  // Decibels, stretch by stretch.
  Samples heard, alone;
  for (std::size_t frame = first; frame < last; frame += kBuffer) {
    for (const Call& call : calls) {
      if (call.from <= frame && frame < call.to)
        mix.take(1, silence.data(), 2 * std::min(kBuffer, call.to - frame));
    }
    Samples buffer(2 * kBuffer);
    for (std::size_t i = 0; i < kBuffer; ++i) {
      const std::size_t at = (frame + i) % (music.size() / 2);
      buffer[2 * i] = music[2 * at];
      buffer[2 * i + 1] = music[2 * at + 1];
    }
    Samples plain = buffer;
    withoutCalls.finish(plain.data(), plain.size());
    alone.insert(alone.end(), plain.begin(), plain.end());
    mix.finish(buffer.data(), buffer.size());
    heard.insert(heard.end(), buffer.begin(), buffer.end());
    for (; alone.size() >= 2 * kStretch; heard.erase(heard.begin(), heard.begin() + 2 * kStretch),
                                         alone.erase(alone.begin(), alone.begin() + 2 * kStretch)) {
      down.push_back(10 * std::log10((powerOf(alone.data(), 2 * kStretch) + 1) /
                                     (powerOf(heard.data(), 2 * kStretch) + 1)));
    }
  }

  // The dips: stretches at least 3 dB down, one after another.
  struct Dip {
    double seconds = 0, deepest = 0;
  };
  std::vector<Dip> dips;
  for (std::size_t i = 0; i < down.size(); ++i) {
    if (down[i] < 3) continue;
    if (i == 0 || down[i - 1] < 3) dips.emplace_back();
    dips.back().seconds += 1.0 / 20;
    dips.back().deepest = std::max(dips.back().deepest, down[i]);
  }
  const double minutes = static_cast<double>(down.size()) / 20 / 60;
  double spoken = 0;  // Seconds, of the calls whose dips were heard.
  for (const Call& call : calls)
    if (call.from >= first && call.to <= last) spoken += static_cast<double>(call.to - call.from) / kRate;
  double ducked = 0, longest = 0, shortest = 60, deepest = 0;
  for (const Dip& dip : dips) {
    ducked += dip.seconds;
    longest = std::max(longest, dip.seconds);
    shortest = std::min(shortest, dip.seconds);
    deepest = std::max(deepest, dip.deepest);
  }
  std::vector<double> depths;
  for (const Dip& dip : dips) depths.push_back(dip.deepest);
  std::ranges::sort(depths);
  const auto secondsDown = [&](double decibels) {
    return static_cast<double>(std::ranges::count_if(down, [decibels](double d) { return d >= decibels; })) /
           20 / minutes;
  };
  const double dipsAMinute = static_cast<double>(dips.size()) / minutes;
  std::cout << fmt::format(
      "a minute, of {:.1f} s of calls: {:.1f} s at least 3 dB down, {:.1f} s 10 dB, {:.1f} s 20 dB, {:.1f} s "
      "30 dB; "
      "{:.1f} dips of {:.2f} to {:.2f} s, {:.1f} dB down at the deepest of most and {:.1f} dB of all\n",
      spoken / minutes, ducked / minutes, secondsDown(10), secondsDown(20), secondsDown(30), dipsAMinute,
      shortest, longest, depths[depths.size() / 2], deepest);

  EXPECT_LT(depths[depths.size() / 2], 27) << "the music is heard under the calls";
  EXPECT_EQ(secondsDown(30), 0);
  EXPECT_LT((ducked - spoken) / static_cast<double>(dips.size()), 1.5)
      << "seconds that a dip outlasts its calls";
}

}  // namespace
}  // namespace app::roulette
