// What each fuzzer defines, and how it says that a promise was broken. Include it in one file of a program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace fuzz {

void tryInput(std::string_view input);

/// Nothing catches this, so libFuzzer keeps the input.
inline void require(bool holds, const char* promise) {
  if (!holds) throw std::logic_error(promise);
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::tryInput({reinterpret_cast<const char*>(data), size});
  return 0;
}
