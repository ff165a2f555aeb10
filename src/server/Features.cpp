#include "server/Features.h"

#include "server/accounts/Accounts.h"
#include "server/accounts/VersionCheck.h"
#include "server/lobby/Lobby.h"
#include "server/roulette/RouletteRooms.h"

namespace server {

std::vector<std::unique_ptr<Feature>> createFeatures(Hall& hall) {
  std::vector<std::unique_ptr<Feature>> features;

  // The way in.
  features.push_back(std::make_unique<VersionCheck>(hall));
  features.push_back(std::make_unique<Accounts>(hall));
  features.push_back(std::make_unique<Lobby>(hall));

  // The lobby's boxes.

  // Slot rooms.

  // Roulette rooms.
  features.push_back(std::make_unique<roulette::RouletteRooms>(hall));

  return features;
}

}  // namespace server
