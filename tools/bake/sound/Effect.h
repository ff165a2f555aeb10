// Synthesised noises: clicks, whooshes, coin showers, the roulette ball.
#pragma once

#include <optional>
#include <string_view>

#include "bake/sound/Audio.h"

namespace bake::sound {

// The first two glide in pitch and the others are struck.
enum class Timbre { Tone, Air, Wood, Chip, Coin, Bell };

std::optional<Timbre> timbreNamed(std::string_view name);

// A value that changes from the first to the second, by equal ratios.
struct Sweep {
  double from = 1;
  double to = 1;

  double at(double progress) const;
};

// One hit, or a run of them.
struct Effect {
  Timbre timbre = Timbre::Tone;
  Sweep pitch;         // Hertz: within a hit if that glides, else along the run.
  double length = 0;   // Seconds until a hit has died away.
  double swell = 0;    // The share of that length in which it grows.
  double during = 0;   // Seconds in which further hits start.
  Sweep rate;          // Hits a second.
  double fade = 0;     // Decibels by which the last hit is softer than the first.
  double scatter = 0;  // From 0 to 1: how much the hits differ in time, pitch, strength and place.
};

Audio synthesise(const Effect& effect);

}  // namespace bake::sound
