// What proves who a player is: their device, their passwords and their tokens, all stored as digests.
#pragma once

#include <string>
#include <string_view>

#include "server/accounts/DeviceKey.h"
#include "server/accounts/Secrets.h"
#include "server/frame/Hall.h"

namespace server {

class Credentials {
public:
  explicit Credentials(Hall& hall);

  /// Null for a device that has not been seen. A device stored under an unkeyed digest, as older versions
  /// kept them, is found too, and keyed from then on.
  Player* ownerOfDevice(std::string_view deviceId);
  void assignDevice(std::string_view deviceId, const Player& player);

  /// A stored password cannot be told again, so whoever is owed one gets a new one. Those used last stay
  /// good, since other devices may hold them.
  std::string issuePassword(const Player& player);
  /// Earlier tokens last a moment longer, for orders that are still on their way.
  std::string issueToken(const Player& player);
  void revokeTokens(const Player& player);

  /// These two throw a Refusal that signs the client out.
  Player& checkPassword(std::string_view account, std::string_view password);
  Player& checkToken(std::string_view account, std::string_view token);

private:
  void markUsed(const Player& player, const std::string& passwordDigest);

  Hall& hall_;
  Secrets secrets_;
  DeviceKey deviceKey_;
};

}  // namespace server
