// Turns the music down while someone speaks, as a broadcast does, so that the words stand out of it. The
// device's effects are laid over the music here rather than by the sound library, so that the music alone
// can be turned down, smoothly and on the very sample where the speech begins.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class SpeechOverMusic {
public:
  static constexpr int kChannels = 32;  ///< The effects' channels of the device.
  // Decibels by which the music gives way: the whole of it, and more where the voice's words are told apart.
  // A speech recogniser needs this much to hear every call, over every stretch of the room's music.
  static constexpr double kDepth = 30;
  static constexpr double kSpeechBandDepth = 40;

  explicit SpeechOverMusic(int rate);

  /// What a channel plays next is speech, or not; said before the channel starts.
  void setSpeech(int channel, bool speech) { speech_[static_cast<std::size_t>(channel)] = speech; }
  void setEffectsVolume(float volume) { effectsVolume_ = volume; }

  // Each buffer of the device: the effects' samples, 16-bit stereo, each channel's in their order within the
  // buffer, and then the music of the whole buffer, which becomes the finished mix.
  void take(int channel, const std::int16_t* samples, std::size_t count);
  void finish(std::int16_t* music, std::size_t count);

private:
  float gainAt(double depth) const;

  double downPerFrame_;
  double upPerFrame_;
  std::size_t holdFrames_;
  float bodyRate_;  ///< Of the filter that parts the music's body from the rest.

  std::array<std::atomic<bool>, kChannels> speech_{};
  std::atomic<float> effectsVolume_ = 1;
  std::array<std::size_t, kChannels> taken_{};  ///< Samples of the present buffer, by channel.
  std::vector<float> effects_;
  std::vector<bool> speaking_;  ///< Frame by frame, in the present buffer.
  double lowered_ = 0;          ///< How far the music has given way now, from 0 to 1.
  std::array<float, 2> body_{};
  std::size_t sinceSpeech_ = 0;
};

}  // namespace platform
