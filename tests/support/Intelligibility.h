// How well a listener makes out a voice in what they hear, against the voice alone: the short-time objective
// intelligibility of Taal, Hendriks, Heusdens and Jensen (2011). Both are parted into fifteen third-octave
// bands from 150 Hz to 4.3 kHz, where words are told apart, and over every 384 ms the envelope heard in each
// band is correlated with the voice's own, brought to its level and with what masks it let through by no more
// than 15 dB. Stretches where the voice is silent (40 dB under its loudest) count for nothing.
//
// 1 is the voice itself. Listeners in the published trials understood nearly every word over about 0.9, about
// half under 0.6.
#pragma once

#include <cstdint>
#include <vector>

namespace support {

class Intelligibility {
public:
  /// Mono at this rate, both.
  static constexpr int kRate = 10000;

  /// From -1 to 1. Both start together; the longer is cut to the shorter. A voice that sounds for less than
  /// 384 ms, as a short word may, is judged as one stretch; one of less than 140 ms throws.
  static double of(const std::vector<float>& voice, const std::vector<float>& heard);
};

}  // namespace support
