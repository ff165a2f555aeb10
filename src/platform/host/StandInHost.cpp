#include "platform/host/StandInHost.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

constexpr std::string_view kDeviceIdKey = "host.deviceId";
constexpr std::string_view kSocialIdKey = "host.socialId";
constexpr std::string_view kSignedInKey = "host.signedIn";
constexpr int kIdDigits = 15;
constexpr const char* kDisplayName = "Alex Morgan";
constexpr const char* kPackageName = "org.spinhall.game";

// Each screen's video button stays hidden until the next announcement, so they must not be far apart.
constexpr double kShortestTimerSeconds = 1;
constexpr double kLongestTimerSeconds = 3;

std::string lastingId(engine::KeyValueStore& store, std::string_view key, engine::Random& random) {
  std::string id = store.getString(key, "");
  if (!id.empty()) return id;
  while (id.size() < kIdDigits) id += static_cast<char>('0' + random.between(id.empty() ? 1 : 0, 9));
  store.setString(key, id);
  return id;
}

std::optional<double> timerSeconds(std::string_view milliseconds) {
  int value = 0;
  if (std::from_chars(milliseconds.begin(), milliseconds.end(), value).ec != std::errc()) return std::nullopt;
  return std::clamp(value / 1000.0, kShortestTimerSeconds, kLongestTimerSeconds);
}

std::string toJson(const std::map<std::string, std::string>& members) {
  return nlohmann::json(members).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::vector<std::string> StandInHost::ownKeys() {
  return {std::string(kDeviceIdKey), std::string(kSocialIdKey), std::string(kSignedInKey)};
}

void StandInHost::takeOver(const engine::KeyValueStore& older, engine::KeyValueStore& own) {
  // The ids are never empty, and a sign-in needs the social id that came with it.
  if (own.getString(kDeviceIdKey, "").empty()) {
    if (const std::string id = older.getString(kDeviceIdKey, ""); !id.empty())
      own.setString(kDeviceIdKey, id);
  }
  if (own.getString(kSocialIdKey, "").empty()) {
    if (const std::string id = older.getString(kSocialIdKey, ""); !id.empty()) {
      own.setString(kSocialIdKey, id);
      own.setBool(kSignedInKey, older.getBool(kSignedInKey, false));
    }
  }
}

StandInHost::StandInHost(engine::KeyValueStore& store, engine::Random& random, std::vector<Friend> friends)
    : store_(store),
      friends_(std::move(friends)),
      deviceId_(lastingId(store, kDeviceIdKey, random)),
      socialId_(lastingId(store, kSocialIdKey, random)) {}

std::optional<std::string> StandInHost::call(std::string_view method, const std::vector<std::string>& args) {
  const auto is = [&](std::string_view name, std::size_t count) {
    return method == name && args.size() == count;
  };

  if (is("getIMEI", 0)) return deviceId_;
  if (is("getUID", 0)) return signedInId();
  if (is("LoginFaceBooK", 0)) {
    signIn();
  } else if (is("CancelFacebook", 0)) {
    store_.setBool(kSignedInKey, false);
  } else if (is("faceBookInfo", 0)) {
    answer("androidShareSuccessCallback");
  } else if (is("facebookInvite", 0)) {
    invite();
  } else if (is("payGoods", 2)) {
    pay(args[0], args[1]);
  } else if (is("openTimer", 2)) {
    if (!startVideoTimer(args[0], args[1])) return std::nullopt;
  } else if (is("showRewarde", 0)) {
    showVideo();
  } else if (!is("setFlurryMsg", 2)) {  // Analytics events are taken and go nowhere.
    return std::nullopt;
  }
  return "";
}

void StandInHost::update(double seconds, const EntryCaller& callEntry) {
  now_ += seconds;
  if (nextAnnouncement_ && *nextAnnouncement_ <= now_) announceVideo();
  // An entry point may call the host again, so each answer leaves the queue before it is delivered.
  while (!answers_.empty() && answers_.begin()->first <= now_) {
    const Answer due = std::move(answers_.extract(answers_.begin()).mapped());
    callEntry(due.entryPoint, due.argument);
  }
}

void StandInHost::pressBack() {
  answer("androidBackCallback", {}, 0);
}

void StandInHost::answer(std::string_view entryPoint, std::string argument, double delay) {
  answers_.emplace(now_ + delay, Answer{entryPoint, std::move(argument)});
}

// The friends are needed without a new sign-in: by a player who is still signed in from an earlier run, and
// by one who has signed out, to name those who go on asking for chips.
std::string StandInHost::signedInId() {
  listFriends();
  return store_.getBool(kSignedInKey, false) ? socialId_ : "";
}

// The name comes last because the game answers it by signing in with all the rest.
void StandInHost::signIn() {
  store_.setBool(kSignedInKey, true);
  answer("androidFaceBookLoginSuccessCallback", socialId_);
  listFriends();
  answer("androidFacebookNameCleancallback", kDisplayName);
}

void StandInHost::listFriends() {
  answer("androidFacebookFriendsCleancallback");
  for (const Friend& person : friends_) {
    answer("androidFacebookFriendsSuccessCallback", toJson({{"id", person.id}, {"name", person.name}}));
  }
}

void StandInHost::invite() {
  std::string ids;
  for (const Friend& person : friends_) ids += (ids.empty() ? "" : ",") + person.id;
  answer("androidFacebookInviteSuccessCallback", ids);
}

void StandInHost::pay(const std::string& goodsId, const std::string& orderId) {
  if (const auto code = std::exchange(purchaseFailure_, std::nullopt)) {
    return answer("androidBuyLoseCallback", std::to_string(*code));
  }
  answer("androidBuySuccessCallback",
         toJson({{"productId", goodsId},
                 {"purchaseToken", fmt::format("stand-in.{}.{}", goodsId, orderId)},
                 {"packageName", kPackageName},
                 {"orderId", orderId}}));
}

bool StandInHost::startVideoTimer(std::string_view delay, std::string_view period) {
  const auto first = timerSeconds(delay);
  const auto every = timerSeconds(period);
  if (!first || !every) return false;
  nextAnnouncement_ = now_ + *first;
  announcementPeriod_ = *every;
  return true;
}

void StandInHost::showVideo() {
  if (now_ >= videoReadyAt_) {
    videoReadyAt_ = now_ + kVideoSeconds + kVideoReloadSeconds;
    answer("androidWatchingCallback", {}, kVideoSeconds);
  }
  answer("androidWatchingLoseShowback", {}, kVideoSeconds);
}

void StandInHost::announceVideo() {
  answer(now_ >= videoReadyAt_ ? "androidWatchingSuccessShowback" : "androidWatchingLoseShowback", {}, 0);
  nextAnnouncement_ = now_ + announcementPeriod_;
}

}  // namespace platform
