/*
 * Looks up the theme of the room's game once, when the screen is built, and lets its fields decide
 * which parts are set up. Later calls read the room's current data and pass it to those parts.
 * Jackpot meters are found by tag and type at each call, so a theme with another meter, or none,
 * needs no special case in the callers.
 */
#include "app/views/solt1/round/ThemeExtras.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/solt1/NetData.h"
#include "app/views/solt1/bonus/FreeSpinBox.h"
#include "app/views/solt1/jackpot/JackpotMeters.h"
#include "app/views/solt1/machine/Reels.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

constexpr int kFreeSpinBoxTag = 1011;
constexpr double kRibbonSlideSeconds = 1.5;
constexpr double kRibbonStaySeconds = 3;
// The ribbon slides 60 units between its two places, from y -10 to y -70 and back.
constexpr engine::Vec2 kRibbonDown{160, -70};
constexpr engine::Vec2 kRibbonUp{160, -10};

}  // namespace

// The theme is looked up with room_, so room_ has to be declared before gameInfo.
ThemeExtras::ThemeExtras(View& screen)
    : screen_(screen),
      room_(screen.getApp().shared<NetData>()),
      gameInfo(shownTheme(screen.config(), room_.mGameID)) {
  screen.sprite("solt_back").setPicture(gameInfo.back_img);
  // An id of 0 ends the set-up here, which leaves freeSpinBox_ null and the screen without a meter
  // or reel frame.
  if (gameInfo.id == 0) return;
  screen.label("winNum").setFont(gameInfo.fntfile);
  screen.node("mystery_Empore").setVisible(gameInfo.mystery);
  addJackpotMeter(screen.getApp(), screen.node("jackpotPic"), gameInfo.jackpot);
  if (gameInfo.free_spins) freeSpinBox_ = &screen.open<FreeSpinBox>(0, kFreeSpinBoxTag);
  mountReelFrame();
  refreshHuntBar();
}

void ThemeExtras::mountReelFrame() {
  auto& holder = screen_.node("solt_back").add<engine::Panel>(engine::kDesignSize);
  engine::Layout::buildPart(reelFrameLayout(gameInfo.id), "itemBack", holder).play("ani1", Play::Looped);
}

// A theme may keep the last symbols of its list, such as a wild, off the outer reels while they spin freely.
int ThemeExtras::keptOutOf(int reel) const {
  // With an edge_skip of 2, the first and the last reel leave out two symbols and the reels
  // between them none.
  return reel == 0 || reel == Reels::kLast ? gameInfo.edge_skip : 0;
}

// The cast gives null when the tag finds nothing or a node of another type. With an empty jackpot
// list the meter is left as it is.
void ThemeExtras::refreshPools() {
  auto* meter = dynamic_cast<TierMeter*>(screen_.node("jackpotPic").childByTag(TierMeter::kTag));
  if (meter && !room_.mGameInfo.jackpot.empty()) meter->runOverAction();
}

// One burst starts near each end of the screen's height, at y 5 and y 535, the second turned by
// 180 degrees to face the first. Each emitter removes itself, so nothing has to be kept here.
void ThemeExtras::playWinBurst() {
  if (gameInfo.burst.empty()) return;
  const auto burst = [this](engine::Vec2 place, float rotation) {
    auto& emitter = screen_.add<engine::ParticleEmitter>(gameInfo.burst);
    emitter.setPosition(place);
    emitter.setRotation(rotation);
    emitter.removeWhenFinished();
  };
  burst({480, 5}, 0);
  burst({480, 535}, 180);
}

void ThemeExtras::announceScatter(const std::string& winner, Amount chips) {
  if (!gameInfo.mystery) return;
  screen_.label("myscatterchips").setText(ex::getMoneyStr(chips));
  screen_.label("myscatterName").setText(winner);
  engine::Node& ribbon = screen_.node("myScatterChips");
  // A win can come while the ribbon is still out from the last one, a run of 1.5 + 3 + 1.5 = 6
  // seconds. Without this stop, the old sequence would go on moving it and hide it too early.
  ribbon.stopAllActions();
  ribbon.show();
  ribbon.runAction(cca::seq({cca::moveTo(kRibbonSlideSeconds, kRibbonDown), cca::delay(kRibbonStaySeconds),
                             cca::moveTo(kRibbonSlideSeconds, kRibbonUp), cca::hide()}));
}

// The bar comes into view only here, once the theme has one and the room's data holds a scatter
// jackpot.
void ThemeExtras::refreshHuntBar() {
  const auto& hunt = room_.otherInfo;
  if (!gameInfo.hunt_bar || !hunt || !hunt->scatterJackpot) return;
  screen_.node("scatter_jackpot").show();
  screen_.bar("scatterjackLoading").setPercent(huntPercent(*hunt));
  screen_.label("scatterjackpot").setText(std::to_string(*hunt->scatterJackpot));
  screen_.label("huntedCurrent").setText(std::to_string(hunt->huntedCurrent));
  screen_.label("huntedUpper").setText(std::to_string(hunt->huntedUpper));
}

// The two hunted counts keep their text until the next refreshHuntBar.
void ThemeExtras::emptyHuntBar() {
  screen_.label("scatterjackpot").setText("0");
  screen_.bar("scatterjackLoading").setPercent(0);
}

// Without hunt data the meter keeps what it shows; with data but no scatter jackpot, the pool
// counts as 0.
void ThemeExtras::refreshHuntMeter() {
  if (const auto& hunt = room_.otherInfo) setHuntMeter(huntPercent(*hunt), hunt->scatterJackpot.value_or(0));
}

void ThemeExtras::emptyHuntMeter() {
  setHuntMeter(0, 0);
}

// Does nothing unless the theme's meter is a JackpotGame1010, so the hunt calls can be made for
// any theme.
void ThemeExtras::setHuntMeter(double percent, Amount pool) {
  auto* meter = dynamic_cast<JackpotGame1010*>(screen_.node("jackpotPic").childByTag(JackpotGame1010::kTag));
  if (meter) meter->runOverAction(percent, pool);
}

}  // namespace app::solt1
