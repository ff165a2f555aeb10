// A particle effect that plays once and clears itself away.
#pragma once

#include <string_view>

#include "engine/widgets/ParticleEmitter.h"

namespace app {

inline engine::Node& addBurst(engine::Node& parent, std::string_view file, engine::Vec2 place) {
  auto& burst = parent.add<engine::ParticleEmitter>(file);
  burst.setPosition(place);
  burst.removeWhenFinished();
  return burst;
}

}  // namespace app
