/*
 * Turns the property list of a particle emitter into a ParticleEffect, or gives nothing if the
 * text does not parse or the mean life is not positive. The helpers read lists of numbers and fill
 * in a default for what is left out. The rate and the end colour are read last, because their
 * defaults are made from settings read before them.
 */
#include "engine/assets/ParticleEffect.h"

#include <algorithm>

#include "engine/assets/PropertyList.h"

namespace engine {
namespace {

constexpr int kMostParticles = 2000;
constexpr float kFastestRate = 1e6;
constexpr float kDefaultSize = 16;

// Listed values replace the defaults from the front and extra ones are ignored, so a startColor of
// three numbers keeps its alpha of 255.
template <std::size_t Count>
std::array<float, Count> numbers(const PropertyList& list, std::string_view key,
                                 std::array<float, Count> values = {}) {
  const std::vector<float> given = list.numbers(key);
  std::copy_n(given.begin(), std::min(Count, given.size()), values.begin());
  return values;
}

template <class Pair>
Pair pair(const PropertyList& list, std::string_view key, float first = 0) {
  const auto values = numbers<2>(list, key, {first, 0});
  return {values[0], values[1]};
}

}  // namespace

std::optional<ParticleEffect> ParticleEffect::parse(std::string_view xml) {
  const auto parsed = PropertyList::parse(xml);
  if (!parsed) return std::nullopt;
  const PropertyList& list = *parsed;

  ParticleEffect effect{
      .picture = list.text("picture"),
      .blend = list.text("blend") == "normal" ? Blend::Normal : Blend::Add,
      .count = std::clamp(static_cast<int>(list.number("count")), 0, kMostParticles),
      .burst = std::clamp(static_cast<int>(list.number("burst")), 0, kMostParticles),
      .duration = list.number("duration", -1),
      .life = pair<Varying>(list, "life"),
      .area = pair<Vec2>(list, "area"),
      .radius = pair<Varying>(list, "radius"),
      .angle = pair<Varying>(list, "angle"),
      .speed = pair<Varying>(list, "speed"),
      .gravity = pair<Vec2>(list, "gravity"),
      .drag = std::max(list.number("drag"), 0.f),
      .startSize = pair<Varying>(list, "startSize", kDefaultSize),
      .spin = pair<Varying>(list, "spin"),
      .spinRate = pair<Varying>(list, "spinRate"),
      .startColor = numbers<4>(list, "startColor", {255, 255, 255, 255}),
      .colorVariance = numbers<4>(list, "colorVariance"),
      .fadeIn = list.number("fadeIn"),
      .alignToMotion = list.flag("alignToMotion"),
      .trail = list.flag("trail"),
  };
  // The default rate divides by this mean, so the check has to come first.
  if (effect.life.mean <= 0) return std::nullopt;
  // By default the rate keeps about `count` particles alive: a count of 100 with a mean life of 2
  // gives 50.
  effect.rate =
      list.number("rate", std::min(static_cast<float>(effect.count) / effect.life.mean, kFastestRate));
  effect.endColor = numbers<4>(list, "endColor", effect.startColor);
  // Without listed values endSize stays unset, which is not the same as a size of 0.
  if (!list.numbers("endSize").empty()) effect.endSize = pair<Varying>(list, "endSize");
  return effect;
}

}  // namespace engine
