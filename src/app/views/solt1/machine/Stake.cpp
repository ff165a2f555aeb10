/*
 * Works out what a spin costs, and fills the rate list and the label of the current stake. A stake
 * is base chips times lines times rate, limited at each step by times(). A click on a row goes to
 * choose(), which stores the rate before onChosen runs, so the callback already finds the new
 * stake.
 */
#include "app/views/solt1/machine/Stake.h"

#include "app/datas/User.h"
#include "app/gex/ex.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

constexpr std::size_t kRateRows = 5;

/// A room's figures may be anything, so the product is held between 0 and the largest amount.
Amount times(Amount chips, int factor) {
  if (chips <= 0 || factor <= 0) return 0;
  // Dividing tests for overflow without causing it: were the limit 1000, factor 3 would allow 333
  // chips and cap 334.
  return chips > protocol::kLargestNumber / factor ? protocol::kLargestNumber : chips * factor;
}

}  // namespace

Stake::Stake(View& screen, const protocol::slots::SlotRoomBase& base, int betRate,
             std::function<void()> onChosen)
    : screen_(screen),
      onChosen_(std::move(onChosen)),
      mBaseChips(base.chips),
      mLines(base.lines),
      mBetRate(betRate) {
  fillRows(base.bets);
  showStake();
}

bool Stake::isAffordable() const {
  return stakeAt(mBetRate) <= screen_.user().chips;
}

void Stake::choose(int betRate) {
  mBetRate = betRate;
  hideList();
  showStake();
  onChosen_();
}

void Stake::toggleList() {
  engine::Node& list = screen_.node("rateListBack");
  list.setVisible(!list.isVisible());
}

void Stake::hideList() {
  screen_.node("rateListBack").hide();
}

void Stake::fillRows(const std::vector<int>& rates) {
  for (std::size_t row = 0; row < kRateRows; ++row) {
    const std::string number = std::to_string(row + 1);
    screen_.node("rateBtn" + number).setVisible(row < rates.size());
    // A row without a rate is hidden and gets no handler; rates after the fifth have no row.
    if (row >= rates.size()) continue;
    const int rate = rates[row];
    screen_.onClick("rateBtn" + number, [this, rate] { choose(rate); });
    // With base 100, 9 lines and rate 5, this shows 4500 and the line below 500, the bet on one
    // line.
    screen_.label("rate" + number).setText(ex::getMoneyStr(stakeAt(rate)));
    screen_.label("rateBet" + number).setText(ex::getMoneyStr(times(mBaseChips, rate)));
  }
}

void Stake::showStake() {
  screen_.label("curRateLabel").setText(ex::getMoneyStr(stakeAt(mBetRate)));
}

Amount Stake::stakeAt(int betRate) const {
  return times(times(mBaseChips, mLines), betRate);
}

}  // namespace app::solt1
