/*
 * Measures decoded sound so that tests can judge it by numbers: level over time, the join of a
 * loop, the spread of power over pitch and frequency. decodeSound() turns a file's bytes into
 * frames, and the other functions work on those frames alone. Levels are in decibels over short
 * stretches, and both seamOf() and whileSounding() build on levelsOf(). Tunes are compared in two
 * steps: chromaOf() makes a pitch profile for each slice of time, and likeness() matches two such
 * lists.
 */
#include "bake/sound/Listening.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <numeric>
#include <stdexcept>

#include <SDL_mixer.h>

#include "support/Fourier.h"

namespace bake::sound {
namespace {

// The small addend makes silence -120 dB instead of minus infinity, so differences of levels stay
// finite.
double decibels(double power) {
  return 10 * std::log10(power + 1e-12);
}

std::vector<float> monoOf(const Audio& audio) {
  std::vector<float> mono;
  mono.reserve(audio.size());
  for (const Frame& frame : audio) mono.push_back((frame.left + frame.right) / 2);
  return mono;
}

// Windowed sines and cosines at the notes from C3 to B6, where tunes and chords lie.
class NoteFilters {
public:
  static constexpr int kLowest = 48;
  static constexpr int kCount = 48;
  static constexpr std::size_t kWindow = 4096;

  NoteFilters() {
    for (int note = 0; note < kCount; ++note) {
      // Notes are numbered as in MIDI, where 69 is the A of 440 Hz: index 21 gives 48 + 21 = 69
      // and so exactly 440.
      const double hertz = 440 * std::pow(2, (kLowest + note - 69) / 12.0);
      for (std::size_t i = 0; i < kWindow; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kWindow);
        const double phase = 2 * std::numbers::pi * hertz * static_cast<double>(i) / kSampleRate;
        cosines_[note].push_back(static_cast<float>(hann * std::cos(phase)));
        sines_[note].push_back(static_cast<float>(hann * std::sin(phase)));
      }
    }
  }

  // Adds the power at each note of the window starting at `samples` to its pitch class.
  void hear(const float* samples, std::array<double, 12>& classes) const {
    // Squaring and adding the sine and cosine sums gives a power that hardly depends on where in
    // its wave the note is caught. Octaves share a class: 57 and 69 both leave 9. The sums are
    // added to `classes`, which must start at zero.
    for (int note = 0; note < kCount; ++note) {
      const float re = std::inner_product(samples, samples + kWindow, cosines_[note].begin(), 0.0F);
      const float im = std::inner_product(samples, samples + kWindow, sines_[note].begin(), 0.0F);
      classes[static_cast<std::size_t>((kLowest + note) % 12)] += re * re + im * im;
    }
  }

private:
  std::array<std::vector<float>, kCount> cosines_;
  std::array<std::vector<float>, kCount> sines_;
};

// The correlation of two pitch-class profiles, the second turned by `shift` semitones.
double correlation(const std::array<double, 12>& a, const std::array<double, 12>& b, int shift) {
  const double meanA = std::accumulate(a.begin(), a.end(), 0.0) / 12;
  const double meanB = std::accumulate(b.begin(), b.end(), 0.0) / 12;
  double product = 0;
  double squaresA = 0;
  double squaresB = 0;
  for (std::size_t i = 0; i < 12; ++i) {
    const double x = a[i] - meanA;
    const double y = b[(i + static_cast<std::size_t>(shift)) % 12] - meanB;
    product += x * y;
    squaresA += x * x;
    squaresB += y * y;
  }
  // A flat or silent profile has no spread to divide by and counts as unlike anything, with 0.
  return squaresA > 0 && squaresB > 0 ? product / std::sqrt(squaresA * squaresB) : 0;
}

}  // namespace

// The mixer must be open, and in the format of Frame, because loading converts the sound to the
// device's format and the bytes are then read as frames. The frames are copied out before the
// chunk is freed.
Audio decodeSound(const std::string& file) {
  const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(
      Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1), Mix_FreeChunk);
  if (!chunk) throw std::runtime_error(Mix_GetError());
  const auto* frames = reinterpret_cast<const Frame*>(chunk->abuf);
  return {frames, frames + chunk->alen / sizeof(Frame)};
}

// Gives one level for each whole stretch, averaged over both channels. What is left at the end is
// dropped, so audio shorter than one stretch gives an empty list.
std::vector<double> levelsOf(const Audio& audio, double seconds) {
  const std::size_t stretch = framesIn(seconds);
  std::vector<double> levels;
  for (std::size_t first = 0; first + stretch <= audio.size(); first += stretch) {
    double power = 0;
    for (std::size_t i = first; i < first + stretch; ++i) {
      power += (audio[i].left * audio[i].left + audio[i].right * audio[i].right) / 2;
    }
    levels.push_back(decibels(power / static_cast<double>(stretch)));
  }
  return levels;
}

// The loop must hold at least two stretches, or there is no rise to pick from.
Seam seamOf(const Audio& loop) {
  constexpr double kStretch = 0.02;
  // Measured back from the end, so that the last stretch ends exactly at the seam.
  const std::size_t rest = loop.size() % framesIn(kStretch);
  const std::vector<double> levels =
      levelsOf(Audio(loop.begin() + static_cast<std::ptrdiff_t>(rest), loop.end()), kStretch);
  std::vector<double> sorted = levels;
  std::ranges::sort(sorted);
  std::vector<double> rises;
  for (std::size_t i = 1; i < levels.size(); ++i) rises.push_back(levels[i] - levels[i - 1]);
  std::ranges::sort(rises);
  // Taken from the true start of the loop, because the levels above skip the odd frames there.
  const double first = levelsOf(loop, kStretch).front();
  // The tail is the last level against the median. With 200 rises the onset figure is the one at
  // index 198, the second greatest, so one freak jump does not set it; up to 100 rises, it is the
  // greatest.
  return {.tail = levels.back() - sorted[sorted.size() / 2],
          .join = first - levels.back(),
          .onsets = rises[rises.size() * 99 / 100]};
}

// Cuts the end off after the last stretch within 20 dB of the loudest. Levels of -10, -25, -12 and
// -40 keep three stretches, 0.15 s; a quiet gap in the middle stays.
Audio whileSounding(const Audio& audio) {
  constexpr double kStretch = 0.05;
  constexpr double kDiedAway = 20;
  const std::vector<double> levels = levelsOf(audio, kStretch);
  if (levels.empty()) return audio;
  const double loudest = *std::ranges::max_element(levels);
  std::size_t last = levels.size();
  while (last > 1 && levels[last - 1] < loudest - kDiedAway) --last;
  return {audio.begin(),
          audio.begin() + static_cast<std::ptrdiff_t>(std::min(audio.size(), last * framesIn(kStretch)))};
}

Chroma chromaOf(const Audio& audio, int slices) {
  static const NoteFilters filters;
  constexpr std::size_t kHop = NoteFilters::kWindow / 2;
  std::vector<float> mono = monoOf(audio);
  // Pads short audio with silence to one full window, so that there is at least one to hear.
  mono.resize(std::max(mono.size(), NoteFilters::kWindow));

  Chroma chroma(static_cast<std::size_t>(slices));
  const std::size_t windows = (mono.size() - NoteFilters::kWindow) / kHop + 1;
  for (std::size_t w = 0; w < windows; ++w) {
    // Slices are shares of the whole length, so tunes of different lengths line up. With 30
    // windows and 12 slices, windows 0 to 2 go to slice 0 and window 29 to slice 11. With fewer
    // windows than slices, some slices stay at zero.
    const std::size_t slice = w * static_cast<std::size_t>(slices) / windows;
    filters.hear(mono.data() + w * kHop, chroma[slice]);
  }
  return chroma;
}

double rolloff(const Audio& audio, double share) {
  constexpr std::size_t kWindow = 4096;
  constexpr std::size_t kHop = kWindow / 2;
  std::vector<float> mono = monoOf(audio);
  mono.resize(std::max(mono.size(), kWindow));
  std::vector<double> power(kWindow / 2);
  std::vector<std::complex<double>> bins(kWindow);
  for (std::size_t first = 0; first + kWindow <= mono.size(); first += kHop) {
    for (std::size_t i = 0; i < kWindow; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kWindow);
      bins[i] = hann * mono[first + i];
    }
    support::transform(bins);
    for (std::size_t k = 0; k < power.size(); ++k) power[k] += std::norm(bins[k]);
  }
  const double total = std::accumulate(power.begin(), power.end(), 0.0);
  double sum = 0;
  for (std::size_t k = 0; k < power.size(); ++k) {
    sum += power[k];
    // Returns the lowest bin at which the running sum reaches the share. Silence meets this at
    // once and gives 0 Hz.
    if (sum >= share * total) return static_cast<double>(k) * kSampleRate / kWindow;
  }
  return kSampleRate / 2.0;
}

// One shift has to serve all the slices, so a tune moved to another key scores like the original,
// while one that merely shares some chords does not gain from turning each slice by itself. The
// result runs from -1 to 1.
double likeness(const Chroma& first, const Chroma& second) {
  double best = -1;
  for (int shift = 0; shift < 12; ++shift) {
    double sum = 0;
    for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
      sum += correlation(first[i], second[i], shift);
    }
    best = std::max(best, sum / static_cast<double>(std::min(first.size(), second.size())));
  }
  return best;
}

}  // namespace bake::sound
