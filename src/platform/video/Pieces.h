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
  /// A part of `place` whose pixels, and all that surround them, are opaque; empty unless it is large.
  engine::Rect opaque;
};

/// Most pictures stay whole. Of a large one that is mostly clear, such as a payline or an empty frame, only
/// the stretches with ink are kept, which spares both memory and the blending of nothing.
/// `premultiplied` may come with a margin of `marginFor` its size, which then becomes the piece's border
/// without a copy.
std::vector<Piece> cutIntoPieces(Image premultiplied, int margin = 0);
/// Cuts a picture as `cutIntoPieces` does while it is decoded, row by row, so that one that is mostly clear
/// is never held whole: each band of rows is cut once it and the row after it have come. One found not to be
/// mostly clear is gathered whole from then on, its clear rows and the pieces so far put back as they were.
class RowCutter {
public:
  /// For a picture that `cutsAsDecoded`, with the margin that `marginFor` gives it.
  RowCutter(ImageSize size, int margin);
  /// The next row, with straight alpha, which is premultiplied where it lies.
  void add(std::span<engine::Color> row);
  /// Once every row has come: the same pieces as `cutIntoPieces` would give of the whole picture.
  std::vector<Piece> finish() &&;

private:
  void cutBand();
  void gatherWhole();

  ImageSize size_;
  int margin_;
  Image rows_;  ///< The band being read, with the row before it, or the whole picture once it stays whole.
  int firstRow_ = 0;
  int rowsRead_ = 0;
  int bandTop_ = 0;
  std::size_t kept_ = 0;
  bool whole_ = false;
  std::vector<Piece> pieces_;
};

/// Whether a picture of this size may be mostly clear, so that it is better cut as it is decoded.
bool cutsAsDecoded(ImageSize size);
/// Finds, again, the opaque middle of a piece whose pixels have changed, such as one resampled.
void findOpaqueMiddle(Piece& piece);
/// Whether `cutIntoPieces` would keep this picture whole, as it does all but the mostly clear.
bool staysWhole(const Image& premultiplied);
/// Whether a picture of this size, kept whole, is too large to share a page with others.
bool keepsAPageOfItsOwn(ImageSize size);
/// The border of a picture that may share a page, so that it can be decoded straight into its piece where it
/// stays whole, or cut from within the margin where it is mostly clear; 0 for one with a page of its own.
int marginFor(ImageSize size);

}  // namespace platform
