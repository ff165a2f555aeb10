/*
 * Runs one reel as a chain of short steps, each of which glides the list, shifts the pictures by
 * one cell and lets a new one in at the front. `startRoll` winds up and starts the chain, which
 * goes on until `overRoll` has set a countdown and the result; `bounce` then ends it and raises
 * `RollEnd`. `startRoll` clears the countdown, so `overRoll` must come after it.
 */
#include "app/views/solt1/RollerItem.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

/// The positions of the symbol list that a reel can show before its first spin.
constexpr int kFirstStartSymbol = 2;
constexpr int kLastStartSymbol = 9;

constexpr engine::Vec2 kRest{0, 0};
constexpr engine::Vec2 kWoundUp{0, 20};
constexpr engine::Vec2 kOvershoot{0, -50};
constexpr double kWindUpSeconds = 0.1;
constexpr double kStepSeconds = 0.05;
constexpr double kOvershootSeconds = 0.13;
constexpr double kSettleSeconds = 0.1;

}  // namespace

RollerItem& RollerItem::init(std::vector<SlotSymbol> symbols) {
  mInfo = std::move(symbols);
  for (std::string& picture : mCurItems) {
    // Each entry of `mCurItems` gets one cell; a second call would add cells beyond them, so
    // `init` may run only once.
    cells_.emplace_back(mListView);
    picture = randomPicture(kFirstStartSymbol, kLastStartSymbol);
  }
  mListView.setScrollBar(false);
  showPictures();
  return *this;
}

void RollerItem::startRoll(int keptOut) {
  delay = keptOut;
  mRollLoop = true;
  mOverNum = kNoStop;
  windUp();
}

void RollerItem::overRoll(int steps, const std::optional<Column>& column) {
  // The result enters from its last id to its first, so fewer steps than ids would leave the last
  // ones out.
  mOverNum = std::max(steps, 0);
  mOverItems.clear();
  for (const std::string& id : column.value_or(Column(kCells - 1))) {
    const SlotSymbol* symbol = ex::mapInfo(mInfo, id);
    mOverItems.push_back(symbol ? symbol->icon_str : randomPicture());
  }
  // This one runs through the rows ahead of the result.
  mOverItems.push_back(randomPicture());
}

void RollerItem::windUp() {
  // An action left from an earlier roll would go on calling `completeStep` beside the new chain.
  mListView.content().stopAllActions();
  mListView.content().runAction(
      cca::seq({cca::moveTo(kWindUpSeconds, kWoundUp), cca::moveTo(kWindUpSeconds, kRest),
                cca::callFunc([this] { completeStep(); })}));
}

void RollerItem::onRoll() {
  const float listTop = mListView.size().height - mListView.content().size().height;
  mListView.content().runAction(
      cca::seq({cca::moveTo(kStepSeconds, {0, listTop}), cca::callFunc([this] { completeStep(); })}));
}

// The glide covers two thirds of a cell, and the pictures' move to the next cells the rest.
void RollerItem::completeStep() {
  std::string entering = nextPicture();
  std::shift_right(mCurItems.begin(), mCurItems.end(), 1);
  mCurItems.front() = std::move(entering);
  showPictures();
  if (mRollLoop) {
    onRoll();
  } else {
    bounce();
  }
}

std::string RollerItem::nextPicture() {
  // The step after the first id came in. Repeating the front picture moves the result on by one
  // cell: id0, id1, id2, extra becomes id0, id0, id1, id2.
  if (mOverNum == 0) {
    mOverNum = kNoStop;
    mRollLoop = false;
    return mCurItems.front();
  }
  // With 6 steps and three ids, `mOverItems` has 4 entries: the countdown gives 5 and 4, both
  // random, then 3, the extra one, then ids 2, 1 and 0.
  if (mOverNum > 0 && --mOverNum < std::ssize(mOverItems))
    return mOverItems[static_cast<std::size_t>(mOverNum)];
  // The last `delay` symbols stay out: 10 symbols and a delay of 2 draw from 1 to 8.
  return randomPicture(1, static_cast<int>(mInfo.size()) - delay);
}

void RollerItem::bounce() {
  mListView.content().runAction(
      cca::seq({cca::moveTo(kOvershootSeconds, kOvershoot), cca::moveTo(kSettleSeconds, kRest),
                cca::callFunc([this] { raise(RollEnd{*this}); })}));
}

void RollerItem::showPictures() {
  for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i].setPicture(mCurItems[i]);
  mListView.scrollToEnd();
}

std::string RollerItem::randomPicture(int first, int last) const {
  if (mInfo.empty()) return {};
  // Positions count from 1. For a list of six symbols the start range 2 to 9 shrinks to 2 to 6,
  // and for a single symbol to just 1.
  last = std::clamp(last, 1, static_cast<int>(mInfo.size()));
  const int position = getApp().ports().random.between(std::min(first, last), last);
  return mInfo[static_cast<std::size_t>(position - 1)].icon_str;
}

}  // namespace app::solt1
