// A speech recogniser stands in for a player who is not looking at the wheel. It is held to a grammar of the
// croupier's calls, or of every number up to 99, so that it cannot take a call for the nearest one it knows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

class Recogniser {
public:
  /// Its models are made for 16-bit mono at 16 kHz.
  static constexpr int kRate = 16000;
  enum class Grammar { Calls, Numbers };

  Recogniser();
  Recogniser(const Recogniser&) = delete;
  Recogniser& operator=(const Recogniser&) = delete;
  ~Recogniser();

  /// The numbers from 0 to `count` - 1 in words.
  static std::vector<std::string> numbers(std::size_t count);
  /// Every result the croupier calls, in words, with the name of its sound: the numbers, double zero, the
  /// two colours.
  struct Call {
    std::string words, sound;
  };
  static std::vector<Call> calls();

  /// What it hears in the samples, each utterance on a line of its own.
  std::string hear(const std::vector<std::int16_t>& samples, Grammar grammar) const;

private:
  std::filesystem::path folder_;
};

}  // namespace support
