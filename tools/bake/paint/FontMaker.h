// Makes bitmap fonts: every character is painted as a caption, and all are gathered on one page.
#pragma once

#include <memory>

#include "bake/paint/Studio.h"

namespace bake::paint {

class FontMaker : public FileMaker {
public:
  explicit FontMaker(std::shared_ptr<const Studio> studio) : studio_(std::move(studio)) {}

  Files make(const Recipe& recipe) const override;
  void addInputs(const Recipe& recipe, Hash& hash) const override;

private:
  std::shared_ptr<const Studio> studio_;
};

// The recipe of a picture that shows what a font looks like.
Value fontSample(const Value& params);

}  // namespace bake::paint
