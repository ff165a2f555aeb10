/*
 * Counts up a scatter win while its picture pulses, and then opens the jackpot panel of the
 * current game if there is a jackpot to show. The panel opens at the end of the pulse or at a
 * click on chips, whichever comes first. The clicks and the timer that close the view all go
 * through finish(), which passes the jackpot on with the close event.
 */
#include "app/views/solt1/bonus/ScatteBonus.h"

#include <array>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/solt1/NetData.h"
#include "app/views/solt1/SlotTheme.h"
#include "app/views/solt1/bonus/Celebration.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

constexpr double kAutoCloseWithJackpotSeconds = 6;
constexpr double kCountSeconds = 2.5;
constexpr double kPauseBeforeReveal = 1;

struct JackpotPanel {
  int id;  ///< The game.
  std::string_view panel;
  std::string_view amount;
  std::string_view button;
  std::string_view sound;
};

constexpr std::array<JackpotPanel, 2> kJackpotPanels{{
    {game::kMonsterLab, "win", "winNumber", "winBtn", "slot_frankstein_scatterboom.mp3"},
    {game::kPyramidQuest, "win2", "winNumber2", "winBtn2", "slot_pyramid_scatterboom.mp3"},
}};

}  // namespace

void ScatteBonus::onCreate() {
  // The first click skips ahead to the jackpot. Once the panel is open, this click does nothing
  // more, and the panel's own button closes the view.
  onClick("chips", [this] {
    if (!revealJackpot()) finish();
  });
  for (const JackpotPanel& jackpot : kJackpotPanels) {
    onClick(jackpot.button, [this] {
      playSound("cm.mp3");
      finish();
    });
  }
}

void ScatteBonus::runOverAction(Amount scatterWin, std::optional<Amount> jackpotChips, bool closesItself,
                                const SlotTheme& gameInfo) {
  // Set first, since both the choice of the closing time and revealJackpot() read it.
  mJackpot = jackpotChips;
  if (!gameInfo.scatter_img.empty()) sprite("scatterImg").setPicture(gameInfo.scatter_img);
  // The pulse and its pause take 4.7 seconds, so a jackpot's panel opens before the 6 seconds are
  // over.
  if (closesItself) after(mJackpot ? kAutoCloseWithJackpotSeconds : kAutoCloseSeconds, [this] { finish(); });
  label("winNum").setFont(gameInfo.fntfile);
  pulsePicture();
  countUp(label("winNum"), scatterWin, kCountSeconds);
}

// A heartbeat that slows down.
void ScatteBonus::pulsePicture() {
  using namespace cca;
  const auto beat = [](double seconds) { return seq({scaleTo(seconds, 0.9f), scaleTo(seconds, 1.2f)}); };
  node("scatterImg")
      .runAction(seq({scaleTo(0.1, 1.2f), rep(beat(0.1), 3), beat(0.2), beat(0.3), beat(0.4), scaleTo(0.5, 1),
                      scaleTo(0.7, 1.2f), delay(kPauseBeforeReveal), callFunc([this] { revealJackpot(); })}));
}

bool ScatteBonus::revealJackpot() {
  const JackpotPanel* jackpot = ex::mapInfo(kJackpotPanels, getApp().shared<NetData>().mGameID);
  if (!mJackpot || !jackpot) return false;
  // A visible panel means that the reveal has already run, so a second call restarts neither sound
  // nor count.
  if (engine::Node& panel = node(jackpot->panel); !panel.isVisible()) {
    audio().playEffect(std::string(kAudioPath).append(jackpot->sound));
    panel.show();
    countUp(label(jackpot->amount), *mJackpot, kCountSeconds);
  }
  return true;
}

void ScatteBonus::finish() {
  close({kClosed, mJackpot});
}

}  // namespace app::solt1
