#include "app/views/solt1/bonus/BigWin.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/solt1/NetData.h"
#include "app/views/solt1/SlotTheme.h"
#include "app/views/solt1/bonus/Celebration.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

constexpr double kCountSeconds = 1.5;

}  // namespace

void BigWin::onCreate() {
  onClick("layoutContrller", [this] { close({kClosed}); });
}

void BigWin::initItemTexture(std::string_view bigWinPrefix, std::string_view fntFile, bool closesItself,
                             Amount winChips) {
  const NetData& room = getApp().shared<NetData>();
  if (closesItself || room.mFreeAuto) after(kAutoCloseSeconds, [this] { close({kClosed}); });
  setBigWinLetters(*this, "winItem", bigWinPrefix);
  setBigWinLetters(*this, "winItem1_", bigWinPrefix);
  showFireworks(shownTheme(config(), room.mGameID));
  countWin(fntFile, winChips);
  playLetters();
}

// A theme names the set that it shows; a room without a theme has only the chips.
void BigWin::showFireworks(const SlotTheme& theme) {
  if (engine::Node* layer = find("game" + std::to_string(theme.fireworks))) layer->show();
}

// The whole amount flashes up before the count starts from the bottom.
void BigWin::countWin(std::string_view font, Amount chips) {
  engine::Label& winNum = label("winNum");
  winNum.setText(ex::getMoneyStr1(chips));
  winNum.setFont(font);
  countUp(winNum, chips, kCountSeconds);
}

// One clip moves both rows, so the row that flies in is swapped for the one that ripples after the first
// pass.
void BigWin::playLetters() {
  playClip("ani", Play::Looped);
  node("big_win2").hide();
  after(animation().seconds(), [this] {
    node("big_win2").show();
    node("big_win1").hide();
  });
}

}  // namespace app::solt1
