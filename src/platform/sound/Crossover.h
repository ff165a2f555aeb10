// Parts a sound into four bands that add up to it again, but for a shift of phase that the ear does not hear:
// three crossovers that fall by 24 dB an octave on either side (each a pair of Butterworth filters twice
// over), and in each half the other half's shift of phase, so that all four bands keep in step.
#pragma once

#include <array>

namespace platform {

class Crossover {
public:
  static constexpr std::size_t kBands = 4;

  /// The three frequencies where one band meets the next, rising.
  Crossover(const std::array<double, kBands - 1>& hertz, int rate);

  /// The next sample, from the lowest band up.
  std::array<float, kBands> operator()(float sample);

private:
  struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double operator()(double x) {
      const double y = b0 * x + z1;
      z1 = b1 * x - a1 * y + z2;
      z2 = b2 * x - a2 * y;
      return y;
    }
  };
  struct Split {
    std::array<Biquad, 2> low, high;
    void operator()(double x, double& lower, double& upper) {
      lower = low[1](low[0](x));
      upper = high[1](high[0](x));
    }
  };
  enum class Kind { LowPass, HighPass, AllPass };
  static Biquad design(Kind kind, double hertz, int rate);
  static Split split(double hertz, int rate);

  Split middle_, lower_, upper_;
  Biquad lowerInStep_, upperInStep_;  ///< Each half given the other half's shift of phase.
};

}  // namespace platform
