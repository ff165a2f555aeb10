// A button. Without a picture it is a hot area that only takes touches.
#pragma once

#include "engine/widgets/Sprite.h"

namespace engine {

class Button : public Sprite {
public:
  explicit Button(Stage& stage, std::string_view picture = {});

  /// A state without a picture of its own shows the normal one, darker.
  void setPressedPicture(std::string_view name);
  void setDisabledPicture(std::string_view name);

  /// A disabled button looks it, and lets touches through.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool takesTouches() const override { return enabled_ && isTouchEnabled(); }

protected:
  void draw(Canvas& canvas, const Transform& toWorld, Color color) const override;

private:
  std::shared_ptr<const Picture> pressedPicture_;
  std::shared_ptr<const Picture> disabledPicture_;
  bool enabled_ = true;
};

}  // namespace engine
