/*
 * Computes an unscaled forward transform by the radix-2 method: values are put in bit-reversed
 * order, then blocks of doubling length are merged.
 */
#include "support/Fourier.h"

#include <numbers>
#include <utility>

namespace support {

void transform(std::vector<std::complex<double>>& values) {
  const std::size_t count = values.size();
  // j is i with its bits reversed, counted up from the top bit: for 8 values it runs 4, 2, 6, 1,
  // 5, 3, 7.
  for (std::size_t i = 1, j = 0; i < count; ++i) {
    std::size_t bit = count >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    // Swapping only when i is smaller keeps a pair from being swapped back.
    if (i < j) std::swap(values[i], values[j]);
  }
  for (std::size_t length = 2; length <= count; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(length));
    for (std::size_t start = 0; start < count; start += length) {
      std::complex<double> turn = 1;
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = values[start + k];
        const std::complex<double> odd = values[start + k + length / 2] * turn;
        values[start + k] = even + odd;
        values[start + k + length / 2] = even - odd;
        turn *= step;
      }
    }
  }
}

}  // namespace support
