/*
 * Formats cents, factors and progress as label text, feeds experience figures to bars, and counts
 * labels up to new amounts, all without state of its own: the caller keeps the amount that a label
 * last showed.
 */
#include "app/views/shop/Figures.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "app/gex/ex.h"
#include "engine/Nodes.h"

namespace app {
namespace {

constexpr int kCountSteps = 20;
constexpr double kCountSeconds = 0.1;

}  // namespace

std::string dollars(Amount cents) {
  return fmt::format("{:.2f}", static_cast<double>(cents) / 100);
}

std::string priceText(Amount cents) {
  return "$" + dollars(cents);
}

std::string plainNumber(double number) {
  return fmt::format("{}", number);
}

std::string progressText(Amount part, Amount whole) {
  return fmt::format("{}/{}", part, whole);
}

Amount amountAt(const std::vector<protocol::ItemAmount>& items, std::size_t index) {
  return index < items.size() ? items[index].num : 0;
}

void showExperience(engine::LoadingBar& bar, const PlayerRecord& player) {
  bar.setProgress(static_cast<double>(player.exp), static_cast<double>(player.expMax));
}

void showVipExperience(engine::LoadingBar& bar, const PlayerRecord& player) {
  bar.setProgress(static_cast<double>(player.vipExp), static_cast<double>(player.vipExpMax));
}

// A record with both figures at 0 is equal too, so the second test keeps it from counting as full.
bool isVipBarFull(const PlayerRecord& player) {
  return player.vipExp == player.vipExpMax && player.vipExp > 0;
}

Amount missingVipExperience(const PlayerRecord& player) {
  // 350 of 1000 leaves 650, and experience beyond the maximum leaves 0, not a negative number.
  return std::max<Amount>(player.vipExpMax - player.vipExp, 0);
}

void countUp(engine::Label& label, Amount& shown, Amount target) {
  // The exchange hands over the old amount and stores the target at once, so a second call during
  // a count starts from the first target, not from the digits on screen.
  label.runAction(ex::getLabelNumAc(label, std::exchange(shown, target), target, kCountSteps, kCountSeconds));
}

}  // namespace app
