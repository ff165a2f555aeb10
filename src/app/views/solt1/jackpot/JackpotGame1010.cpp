/*
 * Writes the scatter jackpot as plain digits and sets both bars to the same percentage, on
 * creation from the room's state and again at each call of runOverAction().
 */
#include "app/views/solt1/jackpot/JackpotGame1010.h"

#include <string>

#include "app/MyApp.h"
#include "app/views/solt1/NetData.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LoadingBar.h"

namespace app::solt1 {

void JackpotGame1010::onCreate() {
  // Without hunt info a default one is used, and a missing jackpot reads 0.
  const auto hunt = getApp().shared<NetData>().otherInfo.value_or(protocol::slots::SlotOtherInfo{});
  runOverAction(huntPercent(hunt), hunt.scatterJackpot.value_or(0));
}

void JackpotGame1010::runOverAction(double percent, Amount amount) {
  bar("lodingbar1").setPercent(percent);
  bar("lodingbar2").setPercent(percent);
  label("jackpotnum").setText(std::to_string(amount));
}

}  // namespace app::solt1
