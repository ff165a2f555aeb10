/*
 * Each sample is first split at the middle frequency, then each half is phase-corrected and split
 * again at its own frequency. The filters carry state from one sample to the next, so an instance
 * serves a single stream, fed in order.
 */
#include "platform/sound/Crossover.h"

#include <cmath>
#include <numbers>

namespace platform {

Crossover::Crossover(const std::array<double, kBands - 1>& hertz, int rate)
    : middle_(split(hertz[1], rate)),
      lower_(split(hertz[0], rate)),
      upper_(split(hertz[2], rate)),
      lowerInStep_(design(Kind::AllPass, hertz[2], rate)),
      upperInStep_(design(Kind::AllPass, hertz[0], rate)) {}

std::array<float, Crossover::kBands> Crossover::operator()(float sample) {
  double lower = 0, upper = 0;
  middle_(sample, lower, upper);
  // Splitting the upper half shifts its phase as an all-pass at `hertz[2]` would, so the lower
  // half gets that same shift, and the upper half that of `hertz[0]`. Without this the bands would
  // not add up evenly around the crossovers.
  lower = lowerInStep_(lower);
  upper = upperInStep_(upper);
  std::array<double, kBands> bands{};
  lower_(lower, bands[0], bands[1]);
  upper_(upper, bands[2], bands[3]);
  return {static_cast<float>(bands[0]), static_cast<float>(bands[1]), static_cast<float>(bands[2]),
          static_cast<float>(bands[3])};
}

// A second-order section with the Butterworth's damping. The two halves of a crossover, each twice over, add
// up to the all-pass of the same frequency and damping.
Crossover::Biquad Crossover::design(Kind kind, double hertz, int rate) {
  const double w = 2 * std::numbers::pi * hertz / rate;
  const double c = std::cos(w);
  // At a quarter of the rate, w is π/2, c is 0 and alpha about 0.707; the low-pass then has b0 =
  // 0.5 / 1.707, about 0.293, and a gain of 1 for a constant input.
  const double alpha = std::sin(w) / std::numbers::sqrt2;
  const double a0 = 1 + alpha;
  const auto normalised = [a0, c, alpha](double b0, double b1, double b2) {
    return Biquad{.b0 = b0 / a0, .b1 = b1 / a0, .b2 = b2 / a0, .a1 = -2 * c / a0, .a2 = (1 - alpha) / a0};
  };
  switch (kind) {
    case Kind::LowPass: return normalised((1 - c) / 2, 1 - c, (1 - c) / 2);
    case Kind::HighPass: return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2);
    case Kind::AllPass: break;
  }
  return normalised(1 - alpha, -2 * c, 1 + alpha);
}

Crossover::Split Crossover::split(double hertz, int rate) {
  const Biquad low = design(Kind::LowPass, hertz, rate);
  const Biquad high = design(Kind::HighPass, hertz, rate);
  return {.low = {low, low}, .high = {high, high}};
}

}  // namespace platform
