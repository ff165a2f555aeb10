// Stands in for a phone's host activity: it plays the social network, the store and the video adverts,
// none of which is really there, and answers each call a moment later.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ports/Host.h"
#include "engine/ports/Stores.h"
#include "engine/ports/System.h"

namespace platform {

class StandInHost final : public engine::Host {
public:
  struct Friend {
    std::string id;
    std::string name;
  };

  /// From any list of things with an `id` and a `name`.
  static std::vector<Friend> friendsFrom(const auto& people) {
    std::vector<Friend> friends;
    for (const auto& person : people) friends.push_back({person.id, person.name});
    return friends;
  }

  static constexpr double kAnswerSeconds = 0.3;
  static constexpr double kVideoSeconds = 1;
  /// After a video, the time until the next one is ready.
  static constexpr double kVideoReloadSeconds = 20;

  /// What the device keeps of its own: its ids, by which the servers know its owner, and the social sign-in.
  /// Its store is best kept apart from the game's settings, so that nothing of the settings costs the player
  /// their account.
  static std::vector<std::string> ownKeys();
  /// Copies into `own` whatever of the device's that `older`, where older versions kept it, has and `own`
  /// lacks.
  static void takeOver(const engine::KeyValueStore& older, engine::KeyValueStore& own);

  /// `random` is used here only, to make up the ids of a device whose store has none yet.
  StandInHost(engine::KeyValueStore& store, engine::Random& random, std::vector<Friend> friends);

  std::optional<std::string> call(std::string_view method, const std::vector<std::string>& args) override;
  void update(double seconds, const EntryCaller& callEntry) override;

  void pressBack();
  /// Has the store refuse the next purchase; code 1 is its "cancelled by the player".
  void failNextPurchase(int code = 1) { purchaseFailure_ = code; }

private:
  struct Answer {
    std::string_view entryPoint;
    std::string argument;
  };

  void answer(std::string_view entryPoint, std::string argument = {}, double delay = kAnswerSeconds);
  std::string signedInId();
  void signIn();
  void listFriends();
  void invite();
  void pay(const std::string& goodsId, const std::string& orderId);
  bool startVideoTimer(std::string_view delay, std::string_view period);
  void showVideo();
  void announceVideo();

  engine::KeyValueStore& store_;
  std::vector<Friend> friends_;
  std::string deviceId_;
  std::string socialId_;  ///< Of the one social account that this device's owner has.

  double now_ = 0;
  std::multimap<double, Answer> answers_;  ///< By the time they are due; equal times keep their order.
  std::optional<int> purchaseFailure_;
  std::optional<double> nextAnnouncement_;
  double announcementPeriod_ = 0;
  double videoReadyAt_ = 0;
};

}  // namespace platform
