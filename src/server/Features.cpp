#include "server/Features.h"

#include "server/accounts/Accounts.h"
#include "server/accounts/VersionCheck.h"
#include "server/daily/Calendar.h"
#include "server/daily/Tasks.h"
#include "server/daily/Videos.h"
#include "server/lobby/Lobby.h"
#include "server/mail/Mailbox.h"
#include "server/profile/Profile.h"
#include "server/roulette/RouletteRooms.h"
#include "server/shop/Shop.h"
#include "server/shop/VipClub.h"
#include "server/slots/SlotRooms.h"
#include "server/social/Friends.h"
#include "server/social/SocialRewards.h"

namespace server {

std::vector<std::unique_ptr<Feature>> createFeatures(Hall& hall) {
  std::vector<std::unique_ptr<Feature>> features;

  // The way in.
  features.push_back(std::make_unique<VersionCheck>(hall));
  features.push_back(std::make_unique<Accounts>(hall));
  features.push_back(std::make_unique<Lobby>(hall));

  // The lobby's boxes.
  features.push_back(std::make_unique<Shop>(hall));
  features.push_back(std::make_unique<VipClub>(hall));
  features.push_back(std::make_unique<Profile>(hall));
  features.push_back(std::make_unique<Calendar>(hall));
  features.push_back(std::make_unique<Tasks>(hall));
  features.push_back(std::make_unique<Videos>(hall));
  features.push_back(std::make_unique<SocialRewards>(hall));
  features.push_back(std::make_unique<Friends>(hall));
  features.push_back(std::make_unique<Mailbox>(hall));

  // Slot rooms.
  features.push_back(std::make_unique<slots::SlotRooms>(hall));

  // Roulette rooms.
  features.push_back(std::make_unique<roulette::RouletteRooms>(hall));

  return features;
}

}  // namespace server
