/*
 * Fills the box that announces a jackpot: the amount counts up from 0 in a second, and at most one
 * tier banner is visible, picked from the current game and the tier.
 */
#include "app/views/solt1/bonus/JackpotBox.h"

#include "app/MyApp.h"
#include "app/views/solt1/NetData.h"
#include "app/views/solt1/SlotTheme.h"
#include "app/views/solt1/bonus/Celebration.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

constexpr double kCountSeconds = 1;
constexpr int kColossal = 1;
constexpr int kMega = 3;

// In Dino Land, tier 1 becomes banner 3; elsewhere the tier is the banner.
std::optional<int> bannerOf(int gameId, int tier) {
  if (gameId == game::kJungleEyes || gameId == game::kSeaBed) return std::nullopt;
  // Dino Land calls its top tier "mega".
  return gameId == game::kDinoLand && tier == kColossal ? kMega : tier;
}

}  // namespace

void JackpotBox::onCreate() {
  onClick("returnBtn", [this] { close({kClosed}); });
  playClip("animation0", Play::Looped);
}

void JackpotBox::setJackpotNum(Amount chips) {
  label("num").setText("0");
  countUp(label("num"), chips, kCountSeconds);
}

void JackpotBox::setJackpotType(int id) {
  const std::optional<int> banner = bannerOf(getApp().shared<NetData>().mGameID, id);
  // An empty `banner` equals no number, so every banner is hidden, as it is for tier 0.
  for (int tier = 1; tier <= kJackpotTiers; ++tier)
    node("jackpot_" + std::to_string(tier)).setVisible(banner == tier);
}

}  // namespace app::solt1
