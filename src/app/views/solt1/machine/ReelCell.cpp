/*
 * Builds one cell at the end of a reel's list and animates it. The win mark works on the symbol
 * and the sparkle, while pulse() scales the item around them, so clearing a mark does not stop a
 * pulse.
 */
#include "app/views/solt1/machine/ReelCell.h"

#include "app/gex/ex.h"
#include "engine/Nodes.h"
#include "engine/layout/Layout.h"

namespace app::solt1 {
namespace {

constexpr int kThrobTag = 1;

}  // namespace

ReelCell::ReelCell(engine::ListView& list) {
  const auto cell = engine::Layout::buildItem("res.gres.solt1.SoltItem", "back", list);
  item_ = cell.root().parent();
  symbol_ = &cell.sprite("back1");
  sparkle_ = &cell.node("ani1");
  // Makes the item swell about its middle.
  item_->setAnchor(engine::kAnchorCenter);
  // The clip runs unseen from now on, so that the sparkles of all cells keep in step.
  cell.play("ani", engine::Play::Looped);
  sparkle_->hide();
}

void ReelCell::setPicture(std::string_view frame) const {
  symbol_->setPicture(frame);
}

std::string_view ReelCell::picture() const {
  return symbol_->pictureName();
}

engine::Rect ReelCell::boundsIn(const engine::Node& layer) const {
  const engine::Vec2 middle = ex::convertTo(*item_, layer);
  return engine::Rect::between(middle - item_->size().center(), middle + item_->size().center());
}

void ReelCell::markWin() const {
  sparkle_->show();
  // A cell that lies on several winning lines can be marked repeatedly; the tag keeps a second
  // throb from starting.
  if (symbol_->hasAction(kThrobTag)) return;
  symbol_->runAction(
      cca::loop(cca::seq({cca::scaleTo(0.1, 0.95f), cca::scaleTo(0.23, 1.1f), cca::scaleTo(0.22, 0.95f),
                          cca::scaleTo(0.11, 1), cca::delay(0.34)})),
      kThrobTag);
}

void ReelCell::clearMark() const {
  sparkle_->hide();
  // The throb may stop at any size, hence the reset of the scale.
  symbol_->stopAllActions();
  symbol_->setScale(1);
}

void ReelCell::pulse(int beats) const {
  const auto beat = [](float end) {
    return cca::seq({cca::scaleTo(kBeatSeconds / 2, 1.2f), cca::scaleTo(kBeatSeconds / 2, end)});
  };
  // Three beats are two that end at 0.9 and one that ends at 1, 0.6 seconds in all. `beats` must
  // be at least 1, or the repeat count is negative.
  item_->runAction(cca::seq({cca::rep(beat(0.9f), beats - 1), beat(1)}));
}

}  // namespace app::solt1
