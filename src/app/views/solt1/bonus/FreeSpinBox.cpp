/*
 * Shows how many free spins are left and asks the owner to play them, on a press of the button or
 * when the banner ends. The number comes from the room's shared data, except for the step that
 * counts a spin off early.
 */
#include "app/views/solt1/bonus/FreeSpinBox.h"

#include "app/MyApp.h"
#include "app/views/solt1/NetData.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

constexpr double kBannerSeconds = 2;

}  // namespace

void FreeSpinBox::onCreate() {
  onClick("freeSpinBtn", [this] { report({kStart}); });
  onClick("freelayout", [this] {
    // Cancels the banner's timer, which would otherwise end it again and report the start twice.
    stopAllActions();
    endBanner();
  });
  refreshFreeSpin();
}

void FreeSpinBox::refreshFreeSpin() {
  NetData& room = getApp().shared<NetData>();
  showCount(room.mGameInfo.freeSpin);
  if (room.mGameInfo.freeSpin <= 0) room.mFreeAuto = false;
}

void FreeSpinBox::refreshFreeSpinSub() {
  // With 5 on show this gives 4, until the next refresh.
  showCount(getApp().shared<NetData>().mGameInfo.freeSpin > 0 ? count_ - 1 : 0);
}

void FreeSpinBox::refreshFreeLayout(int spinsWon) {
  node("freelayout").show();
  label("onFreeSpinNum").setText(std::to_string(spinsWon));
  after(kBannerSeconds, [this] { endBanner(); });
}

void FreeSpinBox::endBanner() {
  node("freelayout").hide();
  report({kStart});
  refreshFreeSpin();
}

void FreeSpinBox::showCount(int count) {
  node("menuBack").setVisible(count > 0);
  if (count <= 0) return;
  count_ = count;
  label("freeSpinNum").setText(std::to_string(count));
}

}  // namespace app::solt1
