/*
 * Builds a noise hit by hit: synthesise walks along the run in seconds and draws each hit's
 * strength, place, detuning and the gap to the next from one Dice. A hit is a sum of dying sine
 * waves or filtered noise, and both pass through addWave, which shapes them in time. The dice
 * start afresh in each call, so an effect gives the same samples every time, but adding or
 * reordering a roll changes what follows it.
 */
#include "bake/sound/Effect.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "bake/sound/Dice.h"

namespace bake::sound {
namespace {

constexpr double kRadiansPerHertz = 2 * std::numbers::pi / kSampleRate;
constexpr double kHighestPitch = 15000;

// One of the ways in which a body rings.
struct Mode {
  double ratio;  // To the pitch.
  double strength;
  double life;  // As a share of the hit's length.
};

std::vector<Mode> modesOf(Timbre timbre) {
  switch (timbre) {
    case Timbre::Wood: return {{1, 1, 1}, {2.57, 0.45, 0.5}, {4.4, 0.2, 0.3}};
    case Timbre::Chip:
      return {{1, 1, 1}, {1.47, 0.8, 0.7}, {2.09, 0.6, 0.5}, {2.9, 0.4, 0.3}, {0.37, 0.4, 0.5}};
    case Timbre::Coin:
      return {{1, 1, 1}, {1.012, 0.5, 0.9}, {1.73, 0.6, 0.7}, {2.33, 0.4, 0.5}, {3.91, 0.2, 0.3}};
    case Timbre::Bell: return {{1, 1, 1}, {2, 0.35, 0.6}, {3.01, 0.18, 0.4}, {4.17, 0.12, 0.2}};
    default: return {{1, 1, 1}, {2, 0.15, 0.7}};
  }
}

// Rises and then dies away to nothing at `progress` 1. A hit that swells also takes its time to fade.
double envelope(double progress, double swell) {
  // Both branches give 1 where progress meets swell, so the level does not jump. A swell of 0
  // never gets here, which avoids dividing by zero; the line below needs a swell under 1.
  if (progress < swell) return std::pow(std::sin(std::numbers::pi / 2 * progress / swell), 2);
  const double left = (1 - progress) / (1 - swell);
  return swell > 0 ? left * left : left * std::exp(5 * (left - 1));
}

void addWave(Audio& audio, double seconds, double swell, auto&& nextSample) {
  constexpr double kOnsetFrames = 16;  // Just long enough not to crackle.
  const std::size_t length = framesIn(seconds);
  audio.resize(std::max(audio.size(), length));
  for (std::size_t i = 0; i < length; ++i) {
    const double progress = static_cast<double>(i) / static_cast<double>(length);
    const double onset = std::min(1.0, static_cast<double>(i) / kOnsetFrames);
    // The wave is asked once for each frame, in order, even while the onset is 0, because it
    // carries its phase or its filter's state along.
    audio[i].left += static_cast<float>(onset * envelope(progress, swell) * nextSample(progress));
    audio[i].right = audio[i].left;
  }
}

Audio ring(const Effect& effect, Sweep pitch) {
  Audio audio;
  for (const Mode& mode : modesOf(effect.timbre)) {
    // At 6000 Hz a chip loses its mode of 2.9 (17400 Hz) but keeps that of 2.09 (12540 Hz).
    if (mode.ratio * std::max(pitch.from, pitch.to) > kHighestPitch) continue;
    double phase = 0;
    addWave(audio, effect.length * mode.life, effect.swell, [&](double progress) {
      // Adding up small steps keeps the wave unbroken while the pitch glides.
      phase += kRadiansPerHertz * mode.ratio * pitch.at(progress);
      return mode.strength * std::sin(phase);
    });
  }
  return audio;
}

// Noise through a band-pass filter that follows the pitch.
Audio blow(const Effect& effect, Sweep pitch, Dice& dice) {
  constexpr double kWidth = 0.5;
  constexpr double kHighestStep = 1.2;  // The filter is unstable not far above.
  Audio audio;
  double low = 0;
  double band = 0;
  addWave(audio, effect.length, effect.swell, [&](double progress) {
    const double step = std::min(kHighestStep, kRadiansPerHertz * pitch.at(progress));
    low += step * band;
    band += step * (dice.roll() - low - kWidth * band);
    return band;
  });
  return audio;
}

Audio hit(const Effect& effect, double runProgress, Dice& dice) {
  // At full scatter the factor stays between about 0.81 and 1.23. Both ends share it, so a glide
  // keeps its interval.
  const double detune = std::exp2(0.3 * effect.scatter * dice.roll());
  const Sweep glide{effect.pitch.from * detune, effect.pitch.to * detune};
  if (effect.timbre == Timbre::Air) return blow(effect, glide, dice);
  if (effect.timbre == Timbre::Tone) return ring(effect, glide);
  const double pitch = glide.at(runProgress);
  return ring(effect, {pitch, pitch});
}

}  // namespace

std::optional<Timbre> timbreNamed(std::string_view name) {
  static const std::map<std::string_view, Timbre> kTimbres{{"tone", Timbre::Tone}, {"air", Timbre::Air},
                                                           {"wood", Timbre::Wood}, {"chip", Timbre::Chip},
                                                           {"coin", Timbre::Coin}, {"bell", Timbre::Bell}};
  const auto found = kTimbres.find(name);
  return found == kTimbres.end() ? std::nullopt : std::optional(found->second);
}

double Sweep::at(double progress) const {
  // Halfway from 200 to 800 lies 200 * 4^0.5 = 400.
  return from == to ? from : from * std::pow(to / from, progress);
}

Audio synthesise(const Effect& effect) {
  Dice dice;
  Audio audio;
  // The first hit falls at 0, so there is one even if `during` is 0.
  for (double time = 0; time <= effect.during;) {
    const double progress = effect.during > 0 ? time / effect.during : 0;
    const float gain = gainOf(5 * effect.scatter * dice.roll() - effect.fade * progress);
    const auto pan = static_cast<float>(0.7 * effect.scatter * dice.roll());
    mixInto(audio, hit(effect, progress, dice), framesIn(time), gain, pan);
    // Even at full scatter the gap is 0.2 to 1.8 times the plain one, at 10 hits a second 0.02 to
    // 0.18 seconds, so time moves on and the loop ends.
    time += (1 + 0.8 * effect.scatter * dice.roll()) / effect.rate.at(progress);
  }
  return audio;
}

}  // namespace bake::sound
