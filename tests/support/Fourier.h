// The discrete Fourier transform, for the tests that look at what a sound holds.
#pragma once

#include <complex>
#include <vector>

namespace support {

/// In place, of a length that is a power of two.
void transform(std::vector<std::complex<double>>& values);

}  // namespace support
