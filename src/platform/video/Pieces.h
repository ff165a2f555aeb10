// Cuts a picture into the pieces in which it is kept for drawing.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "platform/video/Image.h"

namespace platform {

struct Piece {
  engine::Rect place;  ///< In the picture, in pixels from its top left.
  /// So many pixels on each side of `image` lie outside `place`. They repeat what surrounds it in the
  /// picture, so that filtering never reaches a neighbour on a page. A piece without any needs a page to
  /// itself.
  int border = 0;
  Image image;
};

/// Most pictures stay whole. Of a large one that is mostly clear, such as a payline or an empty frame, only
/// the stretches with ink are kept, which spares both memory and the blending of nothing.
std::vector<Piece> cutIntoPieces(Image premultiplied);

}  // namespace platform
