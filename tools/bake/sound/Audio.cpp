/*
 * Measures, mixes and shapes stereo sound, mostly by changing its frames in place. Two meters,
 * loudness() and soundingLevel(), give decibels with kSilence as their floor, and the matching
 * setters turn the distance to the wanted level into one gain for all frames. The filters, the
 * hall and the limiter carry state from frame to frame, so the order of the frames matters. For
 * loops, removeOffset() and limit() go round twice to join the end to the start.
 */
#include "bake/sound/Audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <numbers>

#include <ebur128.h>

namespace bake::sound {
namespace {

constexpr double kSilence = -120;

float peakOf(Frame frame) {
  return std::max(std::abs(frame.left), std::abs(frame.right));
}

// The ear's sensitivity, roughly: deaf to rumble, and 4 dB keener on treble.
class EarFilter {
public:
  // Each channel needs a filter of its own, since both fields follow the signal. Treble, too fast
  // for body_ to follow, comes out 1 + 0.6 times as strong: 20 * log10(1.6) is about 4 dB.
  float operator()(float sample) {
    rumble_ += kRumbleRate * (sample - rumble_);
    const float audible = sample - rumble_;
    body_ += kBodyRate * (audible - body_);
    return audible + kTrebleBoost * (audible - body_);
  }

private:
  static constexpr float kRumbleRate = 0.01F;  // 70 Hz
  static constexpr float kBodyRate = 0.2F;     // 1.5 kHz
  static constexpr float kTrebleBoost = 0.6F;

  float rumble_ = 0;
  float body_ = 0;
};

// Four delay lines that feed one another and lose their treble on each round.
class Hall {
public:
  Frame echo(Frame dry) {
    const float input = diffuse((dry.left + dry.right) / 2);
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
      dulled_[i] += kBrightness * (lines_[i].oldest() - dulled_[i]);
      out[i] = dulled_[i];
    }
    // Half the sum, not the average. With four lines, taking it from each one keeps their total
    // energy, so that only kFeedback and the dulling make the echo die away.
    const float mean = (out[0] + out[1] + out[2] + out[3]) / 2;
    for (std::size_t i = 0; i < out.size(); ++i) {
      lines_[i].push(input + kFeedback * (out[(i + 1) % out.size()] - mean));
    }
    return {(out[0] - out[2]) / 2, (out[1] - out[3]) / 2};
  }

private:
  static constexpr float kFeedback = 0.78F;
  static constexpr float kBrightness = 0.55F;
  static constexpr float kDiffusion = 0.65F;
  // Keeps a dying echo out of the subnormal numbers, which are very slow.
  static constexpr float kFloor = 1e-15F;

  class Delay {
  public:
    explicit Delay(std::size_t length) : samples_(length) {}
    // The slot to be written next holds the sample from a full length ago, so it must be read
    // before push().
    float oldest() const { return samples_[next_]; }
    void push(float sample) {
      samples_[next_] = sample;
      if (++next_ == samples_.size()) next_ = 0;
    }

  private:
    std::vector<float> samples_;
    std::size_t next_ = 0;
  };

  float diffuse(float sample) {
    sample += kFloor;
    for (Delay& diffuser : diffusers_) {
      // Each diffuser is an all-pass: it smears a click over time but keeps the balance of the
      // frequencies.
      const float stored = sample + kDiffusion * diffuser.oldest();
      sample = diffuser.oldest() - kDiffusion * stored;
      diffuser.push(stored);
    }
    return sample;
  }

  // Prime lengths, so that the echoes never line up into a ringing note.
  std::array<Delay, 4> diffusers_{Delay(139), Delay(241), Delay(379), Delay(557)};
  std::array<Delay, 4> lines_{Delay(1553), Delay(1907), Delay(2311), Delay(2789)};
  std::array<float, 4> dulled_{};
};

}  // namespace

std::size_t framesIn(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

float gainOf(double decibels) {
  return static_cast<float>(std::pow(10, decibels / 20));
}

void mixInto(Audio& mix, const Audio& source, std::size_t start, float gain, float pan) {
  mix.resize(std::max(mix.size(), start + source.size()));
  // Keeps the power even: at pan 0 both gains are 1, at pan 1 they are 0 and 1.41, and the squares
  // add up to 2 each time. A pan outside -1 to 1 would give NaN.
  const float left = gain * std::sqrt(1 - pan);
  const float right = gain * std::sqrt(1 + pan);
  Frame* target = mix.data() + start;
  for (const Frame& frame : source) {
    target->left += left * frame.left;
    target->right += right * frame.right;
    ++target;
  }
}

double loudness(const Audio& audio) {
  static_assert(sizeof(Frame) == 2 * sizeof(float), "the meter reads frames as pairs of samples");
  const std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> meter(
      ebur128_init(2, kSampleRate, EBUR128_MODE_I), [](ebur128_state* state) { ebur128_destroy(&state); });
  if (!meter) throw std::bad_alloc();
  ebur128_add_frames_float(meter.get(), &audio.data()->left, audio.size());
  // The meter hears in 400 ms blocks: a shorter sound is heard as one, with silence after it.
  const std::size_t block = framesIn(0.4);
  if (audio.size() < block) {
    const Audio silence(block - audio.size());
    ebur128_add_frames_float(meter.get(), &silence.data()->left, silence.size());
  }
  double lufs = kSilence;
  ebur128_loudness_global(meter.get(), &lufs);
  // The meter gives minus infinity when no block passes its gates.
  return std::isfinite(lufs) ? std::max(kSilence, lufs) : kSilence;
}

double soundingLevel(const Audio& audio) {
  constexpr double kCountedShare = 0.1;  // Of the loudest block's power.
  const std::size_t block = framesIn(0.1);

  // The extra block takes the remainder, and gives max_element something to find even in an empty
  // sound.
  std::vector<double> powers(audio.size() / block + 1);
  EarFilter left;
  EarFilter right;
  // The offset keeps the filters out of the subnormal numbers during silence.
  constexpr float kOffset = 1e-9F;
  for (std::size_t first = 0; first < audio.size(); first += block) {
    float sum = 0;
    for (std::size_t i = first, end = std::min(first + block, audio.size()); i < end; ++i) {
      const Frame heard{left(audio[i].left + kOffset), right(audio[i].right + kOffset)};
      sum += heard.left * heard.left + heard.right * heard.right;
    }
    powers[first / block] = sum / static_cast<double>(2 * block);
  }

  const double gate = kCountedShare * *std::ranges::max_element(powers);
  // The loudest block always stays, so the count below is never 0. Powers of 0.04, 0.02 and 0.001
  // have a gate of 0.004; the first two average 0.03, about -15.2 dB.
  std::erase_if(powers, [gate](double power) { return power < gate; });
  double total = 0;
  for (const double power : powers) total += power;
  return std::max(kSilence, 10 * std::log10(total / static_cast<double>(powers.size()) + 1e-30));
}

void setSoundingLevel(Audio& audio, double decibels) {
  const double present = soundingLevel(audio);
  if (present <= kSilence) return;
  // From -20 to -14 is 6 dB, a gain of about 2. Peaks may go above 1, as nothing is clipped here.
  const float gain = gainOf(decibels - present);
  for (Frame& frame : audio) frame = {frame.left * gain, frame.right * gain};
}

void setLoudness(Audio& audio, double decibels) {
  const double present = loudness(audio);
  if (present <= kSilence) return;
  const float gain = gainOf(decibels - present);
  for (Frame& frame : audio) frame = {frame.left * gain, frame.right * gain};
}

void addReverb(Audio& audio, float amount) {
  if (amount <= 0) return;
  // The hall rings out in these 1.5 s of silence.
  audio.resize(audio.size() + framesIn(1.5));
  Hall hall;
  for (Frame& frame : audio) {
    const Frame echo = hall.echo(frame);
    frame = {frame.left + amount * echo.left, frame.right + amount * echo.right};
  }
}

void foldIntoLoop(Audio& audio, std::size_t length) {
  for (std::size_t i = length; i < audio.size(); ++i) {
    // The remainder lets a tail longer than the loop go round several times: with a length of 100,
    // frame 250 lands on 50. `length` must be above 0 here.
    audio[i % length].left += audio[i].left;
    audio[i % length].right += audio[i].right;
  }
  audio.resize(length);
}

void trimTail(Audio& audio) {
  const float audible = gainOf(-50);
  while (!audio.empty() && peakOf(audio.back()) < audible) audio.pop_back();
  // At most a quarter of the sound, so that a short one keeps its body. Below, i = 0 is the last
  // frame, which becomes silent.
  const std::size_t fade = std::min(framesIn(0.05), audio.size() / 4);
  for (std::size_t i = 0; i < fade; ++i) {
    Frame& frame = audio[audio.size() - 1 - i];
    const float gain = static_cast<float>(i) / static_cast<float>(fade);
    frame = {frame.left * gain, frame.right * gain};
  }
}

void endBy(Audio& audio, std::size_t length) {
  constexpr double kFadeSeconds = 0.4;
  if (audio.size() <= length) return;
  audio.resize(length);
  const std::size_t fade = std::min(framesIn(kFadeSeconds), length / 2);
  for (std::size_t i = 0; i < fade; ++i) {
    Frame& frame = audio[length - 1 - i];
    // A quarter of a cosine: the ear hears it as an even fade.
    const auto gain = static_cast<float>(
        std::sin(std::numbers::pi / 2 * static_cast<double>(i) / static_cast<double>(fade)));
    frame = {frame.left * gain, frame.right * gain};
  }
}

void removeOffset(Audio& audio, bool loops) {
  // A first-order high pass at 10 Hz.
  const float keep = static_cast<float>(std::exp(-2 * std::numbers::pi * 10 / kSampleRate));
  Frame input{};
  Frame output{};
  const auto pass = [&](bool write) {
    for (Frame& frame : audio) {
      output = {frame.left - input.left + keep * output.left,
                frame.right - input.right + keep * output.right};
      // Keeps the unfiltered frame before it is overwritten, since the next step needs the change
      // in the input.
      input = frame;
      // Keeps a settled filter out of the subnormal numbers, which are very slow.
      if (std::abs(output.left) < 1e-20F) output.left = 0;
      if (std::abs(output.right) < 1e-20F) output.right = 0;
      if (write) frame = output;
    }
  };
  // Only settles the filter: the second round starts from the state at the loop's end and still
  // finds the sound unchanged.
  if (loops) pass(false);
  pass(true);
}

void limit(Audio& audio, float ceiling, bool loops) {
  constexpr float kAttackStep = 1 / (0.004F * kSampleRate);
  constexpr float kReleaseStep = 1 / (0.15F * kSampleRate);

  std::vector<float> gains;
  gains.reserve(audio.size());
  // Gives 1 up to the ceiling; a peak of 1 under a ceiling of 0.5 gives 0.5. The ceiling must be
  // above 0, or silence would give 0 / 0.
  for (const Frame& frame : audio) gains.push_back(ceiling / std::max(ceiling, peakOf(frame)));

  // A second lap carries the slope across the seam.
  const auto slope = [loops](auto begin, auto end, float step) {
    float previous = 1;
    for (int lap = 0; lap < (loops ? 2 : 1); ++lap) {
      // The gain may drop at once but rises by no more than `step` a frame.
      for (auto gain = begin; gain != end; ++gain) previous = *gain = std::min(*gain, previous + step);
    }
  };
  slope(gains.begin(), gains.end(), kReleaseStep);
  // Run backwards, the same rule makes the gain fall ahead of a peak: down to 0.5 takes 0.5 *
  // 176.4, about 88 frames or 2 ms. Both runs only ever lower a gain, so no peak is let back above
  // the ceiling.
  slope(gains.rbegin(), gains.rend(), kAttackStep);

  for (std::size_t i = 0; i < audio.size(); ++i) {
    audio[i] = {audio[i].left * gains[i], audio[i].right * gains[i]};
  }
}

}  // namespace bake::sound
