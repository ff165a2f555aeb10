// Which jackpot meter each slot theme has.
#pragma once

#include "app/views/solt1/jackpot/JackpotGame1010.h"
#include "app/views/solt1/jackpot/TierMeter.h"

namespace app::solt1 {

/// Adds the theme's meter, if it has one, with `TierMeter::kTag` or `JackpotGame1010::kTag`.
void addJackpotMeter(MyApp& app, engine::Node& jackpotPic, int gameId);

}  // namespace app::solt1
