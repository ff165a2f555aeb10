/*
 * Shows a player on a card and plays a celebration over it. showAnimations is the way in: it
 * clears the pictures of the last bonus, adds the glow and sparks that come with every
 * celebration, then picks the layer for the kind of bonus. Sparks and fountains are particle
 * bursts added to the card, while the layers, banners and letters belong to its layout and are
 * used again each time.
 */
#include "app/views/solt1/seats/OtherInfoBox.h"

#include <fmt/core.h>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/Burst.h"
#include "app/views/common/Catalog.h"
#include "app/views/solt1/NetData.h"
#include "app/views/solt1/SlotTheme.h"
#include "app/views/solt1/bonus/Celebration.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

using protocol::slots::BonusType;

constexpr std::string_view kClip = "animation0";
/// The two sets of fountains, by the ending of their files' names.
constexpr std::string_view kChips;
// Goes at the end of a piece's name, so piece d of this set is "09_d2".
constexpr std::string_view kTreasure = "2";

}  // namespace

void OtherInfoBox::onCreate() {
  mAudioPath = kAudioPath;
  playClip(kClip, Play::Once);
}

void OtherInfoBox::showPlayer(const protocol::UserInfo& player) {
  label("seatName").setText(player.name);
  label("seatWins").setText(ex::getMoneyStr2(player.wins));
  sprite("seatFlags").setPicture(catalog::flag(getApp(), player.flags.value_or("")));
  sprite("seatIcon").setPicture(catalog::seatAvatar(getApp(), player.pic));
}

// Two particle files serve four edges: 23a at y 2 and, turned by 180 degrees, at y 75; 23b at x
// 140 and x 1, turned to 270 and 90 degrees.
void OtherInfoBox::showAni() {
  addEffect("23a", {72, 2});
  addEffect("23a", {72, 75}).setRotation(180);
  addEffect("23b", {140, 38}).setRotation(270);
  addEffect("23b", {1, 38}).setRotation(90);
}

void OtherInfoBox::showAnimations(BonusType bonus, const SlotTheme& gameInfo) {
  if (!gameInfo.music.other.empty()) playSound(gameInfo.music.other);
  // The card is used for one win after another, so a layer left from the last bonus would show
  // through the new one.
  for (const char* layer : {"jackpot", "bigwin", "scatterJackpot", "scatter"}) node(layer).hide();
  showGlow(gameInfo);
  showAni();
  showBonus(bonus, gameInfo);
  playClip(kClip, Play::Once);
}

// A theme names the glow that it shows; a room without a theme has none.
void OtherInfoBox::showGlow(const SlotTheme& gameInfo) {
  // A glow of 3 looks for the node "win3". A number without a node in the layout shows nothing.
  if (engine::Node* glow = find("win" + std::to_string(gameInfo.glow))) glow->show();
}

// A value outside these cases matches none of them and adds no pictures; the sound, glow and
// sparks play all the same.
void OtherInfoBox::showBonus(BonusType bonus, const SlotTheme& gameInfo) {
  switch (bonus) {
    case BonusType::ColossalJackpot:
    case BonusType::MonsterJackpot:
    case BonusType::MegaJackpot:
    case BonusType::MiniJackpot:
    // The number behind the enumerator goes on as the tier, and from there into a picture's name,
    // so renumbering the enum would change the banners.
    case BonusType::Jackpot: return showJackpot(static_cast<int>(bonus));
    case BonusType::BigWin: return showBigWin(gameInfo);
    case BonusType::Scatter: return showScatter(gameInfo);
    case BonusType::ScatterJackpot: return showScatterJackpot();
    case BonusType::None: return;
  }
}

// Tier 2 shows "solt_icon_1102.png". A tier above kJackpotTiers has no banner of its own, so the
// sprite is hidden while the layer and the fountain still show. Visibility is set both ways, since
// an earlier jackpot may have hidden the sprite.
void OtherInfoBox::showJackpot(int tier) {
  node("jackpot").show();
  engine::Sprite& banner = sprite("sp");
  banner.setVisible(tier <= kJackpotTiers);
  if (banner.isVisible()) banner.setPicture(fmt::format("solt_icon_110{}.png", tier));
  addFountain(kTreasure, {60, 10}, 0.3f);
}

void OtherInfoBox::showBigWin(const SlotTheme& gameInfo) {
  node("bigwin").show();
  setBigWinLetters(*this, "winItem", gameInfo.big_win);
  addFountain(kChips, {60, 10}, 0.2f);
}

void OtherInfoBox::showScatter(const SlotTheme& gameInfo) {
  node("scatter").show();
  // Without a picture in the theme, the two sprites keep the one they have.
  if (gameInfo.scatter_img1.empty()) return;
  for (const char* name : {"sc1", "sc2"}) sprite(name).setPicture(gameInfo.scatter_img1);
}

// The layout's own picture is that of Monster Lab, the only other theme with a hunt.
void OtherInfoBox::showScatterJackpot() {
  node("scatterJackpot").show();
  // The room's game is asked for here, as the theme is not passed to this method.
  if (gameId() == game::kPyramidQuest) {
    for (const char* name : {"Sprite_2a", "Sprite_2b"})
      sprite(name).setPicture("solt_ZevizorUdarezi_scatter.png");
  }
  addFountain(kTreasure, {75, 4}, 0.2f);
}

// Returns the new burst so that the caller can turn or scale it.
engine::Node& OtherInfoBox::addEffect(std::string_view name, engine::Vec2 place) {
  return addBurst(*this, fmt::format("res/gres/particles/{}.plist", name), place);
}

// A fountain is four bursts on one spot. For the set "2" they are 09_d2, 09_c2, 09_b2 and 09_a2,
// added in that order.
void OtherInfoBox::addFountain(std::string_view set, engine::Vec2 place, float scale) {
  for (const char piece : {'d', 'c', 'b', 'a'})
    addEffect(fmt::format("09_{}{}", piece, set), place).setScale(scale);
}

int OtherInfoBox::gameId() const {
  return getApp().shared<NetData>().mGameID;
}

}  // namespace app::solt1
