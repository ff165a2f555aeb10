// The instruments of the sound bank that scores may name.
#pragma once

#include <optional>
#include <string_view>

namespace bake::sound {

struct Instrument {
  int program = 0;          // In General MIDI, counted from 0. For a drum, its kit.
  std::optional<int> drum;  // The drum's key in the kit.
  double level = 0;         // Decibels: where it usually sits in a mix.
  double pan = 0;
};

std::optional<Instrument> instrumentNamed(std::string_view name);

}  // namespace bake::sound
