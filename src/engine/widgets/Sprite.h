// A node that shows a picture: at the picture's own size, stretched, or in nine slices.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/widgets/Widget.h"

namespace engine {

struct Picture;

class Sprite : public Widget {
public:
  explicit Sprite(Stage& stage, std::string_view picture = {});

  /// A frame's name or a file's path; the empty name shows nothing.
  void setPicture(std::string_view name);
  std::string_view pictureName() const;

  /// A sprite takes the size of each picture until it is given one of its own.
  void setSize(Size size) override;
  /// The middle that stretches, measured from the picture's top left corner.
  void setSlice(const Rect& middle) { slice_ = middle; }
  void setBlend(Blend blend) { blend_ = blend; }
  /// Mirrors the picture, but not the children.
  void setFlipX(bool flipped) { flipX_ = flipped; }
  void setFlipY(bool flipped) { flipY_ = flipped; }

protected:
  void draw(Canvas& canvas, const Transform& toWorld, Color color) const override;
  void drawPicture(const Picture& picture, Canvas& canvas, const Transform& toWorld, Color color) const;

private:
  std::shared_ptr<const Picture> picture_;
  std::optional<Rect> slice_;
  Blend blend_ = Blend::Normal;
  bool ownSize_ = false;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
