/*
 * Maps the holes to world coordinates at each draw and keeps the canvas clipped while the tree
 * below is drawn.
 */
#include "engine/widgets/CutOut.h"

#include "engine/draw/Canvas.h"

namespace engine {

void CutOut::drawTree(Canvas& canvas, const Transform& toWorld, Color color) const {
  std::vector<Rect> holes;
  holes.reserve(holes_.size());
  for (const Rect& hole : holes_) holes.push_back(toWorld.apply(hole));
  const Canvas::Clip clip(canvas, holes);
  Node::drawTree(canvas, toWorld, color);
}

}  // namespace engine
