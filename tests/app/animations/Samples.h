// Checks a layout's nodes against a table of values sampled at frames of its timeline.
#pragma once

#include <string_view>
#include <vector>

#include "engine/layout/Layout.h"

namespace samples {

enum class Property { Opacity, Position, Scale, Rotation, Tint };

/// In place of a frame: the layout as it was built, before any clip has played.
inline constexpr int kStill = -1;

struct Sample {
  int frame;
  std::string_view node;
  Property property;
  /// One number stands for every component.
  std::vector<double> value;
};

std::vector<double> valueOf(const engine::Node& node, Property property);

/// Poses the layout at each sample's frame, so the samples of its start state must come first.
void expectSamples(const engine::Layout& layout, const std::vector<Sample>& samples,
                   double tolerance = 0.001);

}  // namespace samples
