#include "app/views/solt1/round/Cabinet.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/TaskInfoFinish.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

/// The button for the maximum bet is off at this rate, whatever the room's highest is.
constexpr int kMaxRate = 10;
/// No reply is under way for longer, so a stamp that is older still means that the server's clock was set
/// back.
constexpr std::int64_t kLongestDelaySeconds = 60;

}  // namespace

Cabinet::Cabinet(View& view)
    : screen(view),
      room(view.getApp().shared<NetData>()),
      extras(view),
      seats(view, extras),
      reels(view, theme().element),
      lines(view, reels, WinLines::Cells::Marked),
      strip(view, "chipsTxt", "lvTxt1"),
      stake(view, room.mGameBase, room.mGameBase.betRate,
            [this] {
              showRate();
              room.sendGetBetRateInfo(stake.betRate());
            }),
      autoSpin(view) {
  showRate();
  clearWinDisplay();
}

void Cabinet::showRate() {
  screen.button("maxbetBtn").setEnabled(stake.betRate() != kMaxRate);
}

// A poll and a bet can be under way together. The slower reply still brings its news, but it must not put
// back the chips and free spins of before.
void Cabinet::takeRoomInfo(const protocol::slots::SlotRoomInfo& info, std::optional<std::int64_t> stamp,
                           Answer answer) {
  const Amount chips = screen.user().chips;
  const int freeSpins = room.mGameInfo.freeSpin;
  room.mGameInfo = info;
  room.dealSeatsInfo(info.seats);
  seats.noteAward(info.seats);
  if (!stamp || !isOvertaken({*stamp, answer == Answer::Bet || sharesAward(info.seats)})) return;
  screen.user().chips = chips;
  room.mGameInfo.freeSpin = freeSpins;
}

bool Cabinet::isOvertaken(Age age) {
  if (newest_ && age < *newest_ && newest_->first - age.first <= kLongestDelaySeconds) return true;
  newest_ = age;
  return false;
}

void Cabinet::updatePool() {
  TaskInfoFinish::openIfDue(screen);
  const User& player = screen.user();
  screen.label("nameLabel").setText(player.name);
  screen.label("expText").setText(std::to_string(player.exp) + "/" + std::to_string(player.expMax));
  strip.refresh();
  extras.refreshPools();
  seats.refresh();
}

void Cabinet::updateUserData() {
  strip.pulseChips();
  screen.label("theBoardTxt").setText("$" + ex::getMoneyStr1(TheBureau));
}

void Cabinet::clearWinDisplay() {
  lines.clear();
  reels.clearMarks();
  screen.node("winNum").hide();
}

}  // namespace app::solt1
