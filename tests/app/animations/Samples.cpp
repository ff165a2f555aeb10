/*
 * Turns one property of a node into a list of numbers and compares such lists with a table, moving
 * the layout's animation to each sample's frame on the way.
 */
#include "app/animations/Samples.h"

#include <gmock/gmock.h>

namespace samples {

std::vector<double> valueOf(const engine::Node& node, Property property) {
  const auto pair = [](engine::Vec2 value) { return std::vector<double>{value.x, value.y}; };
  switch (property) {
    case Property::Opacity: return {double(node.opacity())};
    case Property::Position: return pair(node.position());
    case Property::Scale: return pair(node.scale());
    case Property::Rotation: return pair(node.rotation());
    case Property::Tint: return {double(node.tint().r), double(node.tint().g), double(node.tint().b)};
  }
  // Reached only by a value outside the enum.
  return {};
}

void expectSamples(const engine::Layout& layout, const std::vector<Sample>& samples, double tolerance) {
  for (const Sample& sample : samples) {
    // A still sample leaves the layout as the previous sample posed it and does not restore the
    // start state.
    if (sample.frame != kStill) layout.animation().showFrame(sample.frame);
    const std::vector<double> actual = valueOf(layout.node(sample.node), sample.property);
    std::vector<double> expected = sample.value;
    // A single 1.1 for a scale becomes {1.1, 1.1}, since Pointwise also demands equal lengths.
    if (expected.size() == 1) expected.assign(actual.size(), sample.value.front());
    EXPECT_THAT(actual, testing::Pointwise(testing::DoubleNear(tolerance), expected))
        << sample.node << " at frame " << sample.frame;
  }
}

}  // namespace samples
