// Hears baked sounds as a listener would: what the mixer gives back, how loud it is from moment to moment and
// which notes sound in it. The checks of the game's own sounds are built on these.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "bake/sound/Audio.h"

namespace bake::sound {

// Opens the mixer without a sound card, by default as the game does, so that sounds load in its format.
class OpenMixer : public testing::Test {
protected:
  explicit OpenMixer(int rate = kSampleRate, Uint16 format = AUDIO_F32SYS, int channels = 2)
      : rate_(rate), format_(format), channels_(channels) {}

  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(Mix_OpenAudioDevice(rate_, format_, channels_, 1024, nullptr, 0), 0) << Mix_GetError();
  }

  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }

private:
  int rate_;
  Uint16 format_;
  int channels_;
};

// Decodes an MP3 as the game's mixer does, at our rate. The mixer must be open.
Audio decodeSound(const std::string& file);

// Decibels of each stretch of `seconds`, from the start; a shorter rest at the end is dropped.
std::vector<double> levelsOf(const Audio& audio, double seconds);

// How a loop's end meets its start, over stretches of 20 ms.
struct Seam {
  double tail = 0;    // Its last stretch against its median one, in decibels: below 0 when it dies away.
  double join = 0;    // From the last stretch to the first.
  double onsets = 0;  // The largest rise between stretches inside the loop, leaving out the top 1 %.
};
Seam seamOf(const Audio& loop);

// The sound up to where it has died away to 20 dB under its loudest moment: what is heard of the notes.
Audio whileSounding(const Audio& audio);

// The weight of the twelve pitch classes (C first) in each of `slices` equal stretches of the sound.
using Chroma = std::vector<std::array<double, 12>>;
Chroma chromaOf(const Audio& audio, int slices);

// From -1 to 1: how alike two chromas are, slice by slice, when the second is transposed to suit the first.
double likeness(const Chroma& first, const Chroma& second);

// The frequency in hertz under which `share` of the sound's power lies, over the whole sound.
double rolloff(const Audio& audio, double share);

}  // namespace bake::sound
