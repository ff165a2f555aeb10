// An inverted clip: its children are drawn everywhere but inside its holes.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class CutOut : public Node {
public:
  explicit CutOut(Stage& stage) : Node(stage) { setCascade(true); }

  /// In this node's coordinates.
  void addHole(const Rect& hole) { holes_.push_back(hole); }
  const std::vector<Rect>& holes() const { return holes_; }

protected:
  void drawTree(Canvas& canvas, const Transform& toWorld, Color color) const override;

private:
  std::vector<Rect> holes_;
};

}  // namespace engine
