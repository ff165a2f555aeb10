// The settings of a particle emitter, as its file gives them; docs/content.md explains each.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

struct ParticleEffect {
  /// Each particle draws its own value from mean - variance to mean + variance.
  struct Varying {
    float mean = 0;
    float variance = 0;
  };
  using Rgba = std::array<float, 4>;

  static std::optional<ParticleEffect> parse(std::string_view xml);

  bool isEndless() const { return duration < 0; }

  std::string picture;
  Blend blend = Blend::Add;
  int count = 0;
  int burst = 0;
  float duration = -1;
  float rate = 0;
  Varying life;
  Vec2 area;
  Varying radius;
  Varying angle;
  Varying speed;
  Vec2 gravity;
  float drag = 0;
  Varying startSize;
  std::optional<Varying> endSize;
  Varying spin;
  Varying spinRate;
  Rgba startColor{};
  Rgba endColor{};
  Rgba colorVariance{};
  float fadeIn = 0;
  bool alignToMotion = false;
  bool trail = false;
};

}  // namespace engine
