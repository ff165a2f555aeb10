// The jackpot meters that a slot theme's row can name.
#pragma once

#include <string_view>

#include "app/views/solt1/jackpot/JackpotGame1010.h"
#include "app/views/solt1/jackpot/TierMeter.h"

namespace app::solt1 {

/// Adds the meter of that layout under res/gres/solt1/jackpot/, if one is named, with `TierMeter::kTag` or
/// `JackpotGame1010::kTag`. A layout that no class of its own stands for makes a meter of the first pool
/// alone.
void addJackpotMeter(MyApp& app, engine::Node& jackpotPic, std::string_view meter);

}  // namespace app::solt1
