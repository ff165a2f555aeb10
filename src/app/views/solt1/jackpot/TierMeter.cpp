/*
 * Shows jackpot pools on labels, counting from one amount to the next. A counted tier has two
 * labels: "Label" shows the running number, and "Label1" holds the amount that the last count was
 * heading for, from which the next one starts.
 */
#include "app/views/solt1/jackpot/TierMeter.h"

#include <charconv>
#include <string>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/solt1/NetData.h"
#include "engine/widgets/Label.h"

namespace app::solt1 {
namespace {

// A count lasts from one poll to the next, so the amounts never stand still.
constexpr double kCountSeconds = 3;
constexpr int kCountSteps = 1000;
// How far below its pool the first count starts.
constexpr Amount kRunUp = 3000;
constexpr int kRefreshed = 2;

Amount amountOn(const engine::Label& label) {
  const std::string& text = label.text();
  Amount amount = 0;
  std::from_chars(text.data(), text.data() + text.size(), amount);
  return amount;
}

}  // namespace

void TierMeter::runOverAction() {
  showTiers(getApp().shared<NetData>().mGameInfo.jackpot);
  // Set after showTiers(), so that all tiers of the first refresh still see 0 and start with the
  // run-up.
  indexCount = kRefreshed;
}

void TierMeter::showTiers(const Pools& pools) {
  countUp("colossal", ex::mapInfo(pools, kTopTier));
}

void TierMeter::countUp(std::string_view tier, const Pool* pool) {
  if (!pool) return;
  engine::Label& shown = label(std::string(tier) + "Label");
  engine::Label& lastTarget = label(std::string(tier) + "Label1");
  // At first, a pool of 10000 counts from 7000, and one of 2000 from 0 rather than from below it.
  const Amount from = indexCount == 0 ? std::max(pool->chips, kRunUp) - kRunUp : amountOn(lastTarget);
  shown.runAction(ex::getLabelNumAc(shown, from, pool->chips, kCountSteps, kCountSeconds));
  lastTarget.setText(std::to_string(pool->chips));
}

void TierMeter::showMini(const Pool* pool) {
  if (pool) label("miniLabel").setText(ex::getMoneyStr1(pool->chips));
}

}  // namespace app::solt1
