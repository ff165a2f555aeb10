// How the boxes of the shop, the profile and the daily bonuses write prices, factors and progress.
#pragma once

#include <string>
#include <vector>

#include "app/datas/User.h"

namespace engine {
class Label;
class LoadingBar;
}  // namespace engine

namespace app {

/// "4.99" and "$4.99" for 499 cents.
std::string dollars(Amount cents);
std::string priceText(Amount cents);
/// "1.6", "2".
std::string plainNumber(double number);
/// "350/1000".
std::string progressText(Amount part, Amount whole);

/// The amount at a place in a list of items, or 0 when the list is too short.
Amount amountAt(const std::vector<protocol::ItemAmount>& items, std::size_t index);

void showExperience(engine::LoadingBar& bar, const PlayerRecord& player);
void showVipExperience(engine::LoadingBar& bar, const PlayerRecord& player);
/// Only the highest level's bar ever fills.
bool isVipBarFull(const PlayerRecord& player);
Amount missingVipExperience(const PlayerRecord& player);

/// Counts a label quickly from `shown` to `target`, which `shown` takes at once.
void countUp(engine::Label& label, Amount& shown, Amount target);

}  // namespace app
