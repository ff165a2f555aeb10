// Most changes of single bytes only break a text's syntax. Half of the time this changes a number or a line
// instead, so that the input gets past the parser to the code behind it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>

// libFuzzer's own mutator, which its runtime provides, takes half of the inputs and the empty
// ones. The others are copied into a string, where one time in four a line is dropped or repeated
// and otherwise a number is replaced, and the result is copied back. These changes draw on a
// generator made from the given seed, so the same input and seed bring the same change.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// Numbers at and beyond the edges of the usual types, and JSON values of other kinds, which put a
// null or a list where a reader expects a number.
constexpr std::array kOddValues = {"0",
                                   "-1",
                                   "1",
                                   "2",
                                   "0.5",
                                   "0.0001",
                                   "1e-30",
                                   "1e-40",
                                   "1e30",
                                   "-1e30",
                                   "1e308",
                                   "255",
                                   "65536",
                                   "-65536",
                                   "999999999",
                                   "-999999999",
                                   "2147483648",
                                   "999999999999999",
                                   "-999999999999999",
                                   "9223372036854775807",
                                   "-9223372036854775808",
                                   "nan",
                                   "inf",
                                   "null",
                                   "true",
                                   "[]",
                                   "{}",
                                   "\"\""};

// Replaces the first number that has a digit at or after `from`; a text without one stays as it
// is.
void changeNumber(std::string& text, std::size_t from, std::minstd_rand& random) {
  constexpr const char* kNumeric = "0123456789.-";
  const std::size_t digit = text.find_first_of("0123456789", from);
  if (digit == std::string::npos) return;
  // The whole number is taken even from its middle: in "a:-12.5," with `from` at the 2, start is 2
  // and length 5, which is "-12.5". When nothing else stands before the number, npos + 1 wraps to
  // 0.
  const std::size_t start = text.find_last_not_of(kNumeric, digit) + 1;
  const std::size_t length = text.find_first_not_of(kNumeric, digit) - start;
  const std::size_t limit = random() % 2 == 0 ? 16 : 1100;
  text.replace(
      start, length,
      random() % 3 == 0 ? std::to_string(random() % limit) : kOddValues[random() % kOddValues.size()]);
}

/// Drops a line, or repeats it somewhere else.
void changeLine(std::string& text, std::size_t at, std::minstd_rand& random) {
  // Without a newline before the place, npos + 1 wraps to 0, the first line's start.
  const auto lineStart = [&text](std::size_t place) { return text.rfind('\n', place) + 1; };
  const std::size_t start = lineStart(at);
  const std::size_t end = text.find('\n', start);
  // A last line that has no newline would run into its neighbour if it were repeated elsewhere, so
  // a number is changed instead.
  if (end == std::string::npos) return changeNumber(text, at, random);
  const std::string line = text.substr(start, end + 1 - start);
  if (random() % 2 == 0) {
    text.erase(start, line.size());
  } else {
    text.insert(lineStart(random() % text.size()), line);
  }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  std::minstd_rand random(seed);
  // The test for zero comes first, as the remainder by size below needs at least one byte.
  if (size == 0 || random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);

  std::string text(data, data + size);
  (random() % 4 == 0 ? changeLine : changeNumber)(text, random() % size, random);
  // A repeated line or a longer number can outgrow the buffer, so the end is cut off.
  const std::size_t kept = std::min(text.size(), maxSize);
  std::copy_n(text.begin(), kept, data);
  return kept;
}
