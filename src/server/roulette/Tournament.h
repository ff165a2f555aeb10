// The ranking and the end of a roulette tournament. Entrants are ranked by all that the wheel has paid them.
#pragma once

#include <vector>

#include "server/roulette/Sitting.h"

namespace server::roulette {

struct Standing {
  int rank = 0;
  const Player* person = nullptr;
  Amount won = 0;
};

/// These are for a sitting with a match. The best comes first, and the player loses ties.
std::vector<Standing> standings(const Sitting& sitting, const Player& player);
int rankOf(const std::vector<Standing>& standings, const Player& person);

/// Makes the ranking final and mails the player's prize, unless that has been done.
void endMatch(const House& house, Sitting& sitting, Player& player);

}  // namespace server::roulette
