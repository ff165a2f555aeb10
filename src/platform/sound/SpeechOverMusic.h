// Turns the music down while someone speaks, as a broadcast does, so that the words stand out of it and the
// music is still heard under them. The device's effects are laid over the music here rather than by the sound
// library, so that the music alone can be turned down, smoothly and on the very sample where the speech
// begins.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound/Crossover.h"

namespace platform {

class SpeechOverMusic {
public:
  static constexpr int kChannels = 32;  ///< The effects' channels of the device.
  // The music gives way in four bands, each as far as the voice needs there: little in its deep bass, under
  // the voice; most in its body, where the voice's pitch and first harmonics are weak and the music strong;
  // less in its middle, where the voice's vowels are loud and the tune goes on; and most again at the top,
  // where its consonants are soft. The room is about 21 dB quieter (K-weighted) while the croupier speaks.
  static constexpr std::array<double, Crossover::kBands - 1> kCrossoverHertz{80, 450, 2000};
  static constexpr std::array<double, Crossover::kBands> kDepths{10, 32, 20, 32};  ///< Decibels.

  explicit SpeechOverMusic(int rate);

  /// What a channel plays next is speech, or not; said before the channel starts.
  void setSpeech(int channel, bool speech) { speech_[static_cast<std::size_t>(channel)] = speech; }
  void setEffectsVolume(float volume) { effectsVolume_ = volume; }

  // Each buffer of the device: the effects' samples, 16-bit stereo, each channel's in their order within the
  // buffer, and then the music of the whole buffer, which becomes the finished mix.
  void take(int channel, const std::int16_t* samples, std::size_t count);
  void finish(std::int16_t* music, std::size_t count);

private:
  void setGains();

  double downPerFrame_;
  double upPerFrame_;
  std::size_t holdFrames_;

  std::array<std::atomic<bool>, kChannels> speech_{};
  std::atomic<float> effectsVolume_ = 1;
  std::array<std::size_t, kChannels> taken_{};  ///< Samples of the present buffer, by channel.
  std::vector<float> effects_;
  std::vector<bool> speaking_;  ///< Frame by frame, in the present buffer.
  double lowered_ = 0;          ///< How far the music has gone on its way down, from 0 to 1.
  std::array<float, Crossover::kBands> gains_{1, 1, 1, 1};
  std::array<Crossover, 2> bands_;  ///< Of each side.
  std::size_t sinceSpeech_ = 0;
};

}  // namespace platform
