// Who sits with the player at a roulette table.
#pragma once

#include "server/roulette/Sitting.h"

namespace server::roulette {

/// A table with a seat for the player and computer players round it; for a tournament, all its entrants.
Sitting layTable(const House& house);

/// Now and then one computer player leaves or another sits down.
void letRivalsComeAndGo(const House& house, Sitting& sitting);

}  // namespace server::roulette
