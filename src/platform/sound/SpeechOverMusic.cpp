#include "platform/sound/SpeechOverMusic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// The music goes down as the speech starts, within the hush before the first word; waits a moment after the
// last (the croupier calls the colour and, a second after it began, the number); and comes back unhurried, so
// that it swells back once and does not pump. Both ways it eases in and out.
constexpr double kDownSeconds = 0.03;
constexpr double kHoldSeconds = 0.6;
constexpr double kUpSeconds = 0.6;

std::int16_t clipped(float sample) {
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -32768.F, 32767.F)));
}

}  // namespace

SpeechOverMusic::SpeechOverMusic(int rate)
    : downPerFrame_(1 / (kDownSeconds * rate)),
      upPerFrame_(1 / (kUpSeconds * rate)),
      holdFrames_(static_cast<std::size_t>(kHoldSeconds * rate)),
      bands_{Crossover(kCrossoverHertz, rate), Crossover(kCrossoverHertz, rate)},
      sinceSpeech_(holdFrames_) {}

void SpeechOverMusic::take(int channel, const std::int16_t* samples, std::size_t count) {
  const auto index = static_cast<std::size_t>(channel);
  std::size_t& at = taken_[index];
  if (effects_.size() < at + count) {
    effects_.resize(at + count);
    speaking_.resize((at + count) / 2);
  }
  const float volume = effectsVolume_;
  for (std::size_t i = 0; i < count; ++i) effects_[at + i] += volume * samples[i];
  if (speech_[index]) std::fill(speaking_.begin() + at / 2, speaking_.begin() + (at + count) / 2, true);
  at += count;
}

void SpeechOverMusic::finish(std::int16_t* music, std::size_t count) {
  effects_.resize(std::max(effects_.size(), count));
  speaking_.resize(std::max(speaking_.size(), count / 2));
  for (std::size_t frame = 0; frame < count / 2; ++frame) {
    const double before = lowered_;
    sinceSpeech_ = speaking_[frame] ? 0 : sinceSpeech_ + 1;
    if (sinceSpeech_ == 0) lowered_ = std::min(1.0, lowered_ + downPerFrame_);
    if (sinceSpeech_ > holdFrames_) lowered_ = std::max(0.0, lowered_ - upPerFrame_);
    if (lowered_ != before) setGains();
    for (std::size_t side = 0; side < 2; ++side) {
      const std::array<float, Crossover::kBands> parts = bands_[side](music[2 * frame + side]);
      float sample = effects_[2 * frame + side];
      for (std::size_t band = 0; band < Crossover::kBands; ++band) sample += gains_[band] * parts[band];
      music[2 * frame + side] = clipped(sample);
    }
  }
  std::fill(effects_.begin(), effects_.end(), 0.F);
  std::fill(speaking_.begin(), speaking_.end(), false);
  taken_.fill(0);
}

void SpeechOverMusic::setGains() {
  const double eased = (1 - std::cos(std::numbers::pi * lowered_)) / 2;
  for (std::size_t band = 0; band < Crossover::kBands; ++band)
    gains_[band] = static_cast<float>(std::pow(10, -eased * kDepths[band] / 20));
}

}  // namespace platform
