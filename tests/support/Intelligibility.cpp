/*
 * Scores a pair of signals in three passes: the frames in which the voice is silent are struck out
 * of both, what is left becomes one envelope per band, and the correlations of those envelopes are
 * averaged over every stretch and band. The voice alone decides which frames stay, so the two
 * signals remain aligned frame for frame. Lengths are counted in frames of kFrame samples that
 * start kHop apart. The window and the band limits are computed on first use and shared by later
 * calls.
 */
#include "support/Intelligibility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <stdexcept>

#include "support/Fourier.h"

namespace support {
namespace {

constexpr std::size_t kFrame = 256;  // 25.6 ms, windowed, every half of that.
constexpr std::size_t kHop = kFrame / 2;
// Twice the frame, the second half zeros, so that bins lie 10000 / 512 = 19.5 Hz apart and the
// narrow low bands still get some of their own.
constexpr std::size_t kTransform = 2 * kFrame;
constexpr std::size_t kBands = 15;
constexpr double kLowestCentre = 150;
constexpr std::size_t kStretch = 30;  // Frames over which envelopes are compared: 384 ms.
// Ten frames span 9 * 128 + 256 = 1408 samples, or about 140 ms.
constexpr std::size_t kShortest = 10;
constexpr double kSilence = 40;  // Decibels under the voice's loudest frame.
constexpr double kMaskingLetThrough = 15;

using Band = std::array<double, kBands>;

const std::vector<double>& window() {
  static const std::vector<double> hann = [] {
    std::vector<double> values(kFrame);
    for (std::size_t i = 0; i < kFrame; ++i) {
      // Counting from 1 over kFrame + 1 puts the zeros of the curve just outside the frame, so no
      // sample is weighted with nothing.
      values[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i + 1) / (kFrame + 1));
    }
    return values;
  }();
  return hann;
}

std::size_t framesOf(std::size_t samples) {
  // The test keeps the unsigned subtraction from wrapping. 383 samples give one frame and 384 give
  // two; a tail that fills no frame is left out.
  return samples < kFrame ? 0 : (samples - kFrame) / kHop + 1;
}

// Drops the frames in which the voice is silent from both, and joins the rest again by overlapping them.
void dropSilence(std::vector<float>& voice, std::vector<float>& heard) {
  const std::vector<double>& hann = window();
  // Frames are counted on the voice but read from both, so `heard` must be at least as long.
  const std::size_t frames = framesOf(voice.size());
  std::vector<double> levels(frames);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    double power = 0;
    for (std::size_t i = 0; i < kFrame; ++i) {
      const double sample = hann[i] * voice[frame * kHop + i];
      power += sample * sample;
    }
    // The small term stands in for the logarithm of zero: digital silence comes out at -200 dB.
    levels[frame] = 10 * std::log10(power / kFrame + 1e-20);
  }
  const double loudest = frames == 0 ? 0 : *std::ranges::max_element(levels);
  std::vector<float> keptVoice, keptHeard;
  std::size_t kept = 0;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    // The limit hangs on the loudest frame, so a voice that is silent throughout keeps all its
    // frames.
    if (levels[frame] <= loudest - kSilence) continue;
    // Each kept frame adds kHop fresh zeros at the end, and its first half is added onto the
    // second half of the one before. The two window slopes sum to nearly one there, which keeps
    // the level.
    keptVoice.resize(kept * kHop + kFrame);
    keptHeard.resize(kept * kHop + kFrame);
    for (std::size_t i = 0; i < kFrame; ++i) {
      keptVoice[kept * kHop + i] += static_cast<float>(hann[i] * voice[frame * kHop + i]);
      keptHeard[kept * kHop + i] += static_cast<float>(hann[i] * heard[frame * kHop + i]);
    }
    ++kept;
  }
  voice = std::move(keptVoice);
  heard = std::move(keptHeard);
}

// The bins of the transform that each band gathers, from the nearest to its lower edge to the nearest to its
// upper one.
std::array<std::pair<std::size_t, std::size_t>, kBands> bandBins() {
  std::array<std::pair<std::size_t, std::size_t>, kBands> bins{};
  const double binHertz = static_cast<double>(Intelligibility::kRate) / kTransform;
  const auto nearest = [binHertz](double hertz) {
    return static_cast<std::size_t>(std::lround(hertz / binHertz));
  };
  for (std::size_t band = 0; band < kBands; ++band) {
    const double centre = kLowestCentre * std::pow(2, static_cast<double>(band) / 3);
    // Band 0 runs from 133.6 to 168.4 Hz, which is bins 7 to 9. The upper bin is left out when
    // gathering and begins band 1, so no bin counts twice.
    bins[band] = {nearest(centre * std::pow(2, -1.0 / 6)), nearest(centre * std::pow(2, 1.0 / 6))};
  }
  return bins;
}

// The envelope of each band, frame by frame: the square root of its power.
std::vector<Band> envelopes(const std::vector<float>& samples) {
  static const auto bins = bandBins();
  const std::vector<double>& hann = window();
  std::vector<Band> frames(framesOf(samples.size()));
  std::vector<std::complex<double>> spectrum(kTransform);
  for (std::size_t frame = 0; frame < frames.size(); ++frame) {
    // The transform works in place, so the last frame's spectrum must be cleared, above all from
    // the half that the samples do not overwrite.
    std::ranges::fill(spectrum, 0);
    for (std::size_t i = 0; i < kFrame; ++i) spectrum[i] = hann[i] * samples[frame * kHop + i];
    transform(spectrum);
    for (std::size_t band = 0; band < kBands; ++band) {
      double power = 0;
      for (std::size_t bin = bins[band].first; bin < bins[band].second; ++bin)
        power += std::norm(spectrum[bin]);
      frames[frame][band] = std::sqrt(power);
    }
  }
  return frames;
}

double correlation(const std::vector<double>& x, const std::vector<double>& y) {
  const auto count = static_cast<double>(x.size());
  const double meanX = std::accumulate(x.begin(), x.end(), 0.0) / count;
  const double meanY = std::accumulate(y.begin(), y.end(), 0.0) / count;
  double product = 0, squaresX = 0, squaresY = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    product += (x[i] - meanX) * (y[i] - meanY);
    squaresX += (x[i] - meanX) * (x[i] - meanX);
    squaresY += (y[i] - meanY) * (y[i] - meanY);
  }
  // With the small term a flat envelope, which has no deviation to correlate, gives 0 instead of a
  // division by zero.
  return product / (std::sqrt(squaresX * squaresY) + 1e-20);
}

}  // namespace

double Intelligibility::of(const std::vector<float>& voice, const std::vector<float>& heard) {
  const std::size_t length = std::min(voice.size(), heard.size());
  std::vector<float> x(voice.begin(), voice.begin() + static_cast<std::ptrdiff_t>(length));
  std::vector<float> y(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(length));
  dropSilence(x, y);
  const std::vector<Band> clean = envelopes(x);
  const std::vector<Band> noisy = envelopes(y);
  // Tested after silence is dropped, so pauses around a word do not make it long enough.
  if (clean.size() < kShortest) throw std::invalid_argument("The voice is too short to be judged");
  // A word shorter than a stretch is judged as one.
  const std::size_t stretch = std::min(kStretch, clean.size());
  // 15 dB is a factor of 5.62, so the heard envelope may reach 6.62 times the voice's.
  const double ceiling = 1 + std::pow(10, kMaskingLetThrough / 20);
  double sum = 0;
  std::size_t count = 0;
  std::vector<double> cleanEnvelope(stretch), noisyEnvelope(stretch);
  // Stretches move on by one frame: 40 frames give 11 of them, and so 165 correlations. There is
  // at least one, which keeps the final division from zero.
  for (std::size_t end = stretch; end <= clean.size(); ++end) {
    for (std::size_t band = 0; band < kBands; ++band) {
      double cleanPower = 0, noisyPower = 0;
      for (std::size_t i = 0; i < stretch; ++i) {
        cleanEnvelope[i] = clean[end - stretch + i][band];
        noisyEnvelope[i] = noisy[end - stretch + i][band];
        cleanPower += cleanEnvelope[i] * cleanEnvelope[i];
        noisyPower += noisyEnvelope[i] * noisyEnvelope[i];
      }
      // Brings the heard band to the voice's power over this stretch, so that loudness alone costs
      // nothing: an envelope at half height is doubled.
      const double level = std::sqrt(cleanPower / (noisyPower + 1e-20));
      for (std::size_t i = 0; i < stretch; ++i) {
        noisyEnvelope[i] = std::min(level * noisyEnvelope[i], ceiling * cleanEnvelope[i]);
      }
      sum += correlation(cleanEnvelope, noisyEnvelope);
      ++count;
    }
  }
  return sum / static_cast<double>(count);
}

}  // namespace support
