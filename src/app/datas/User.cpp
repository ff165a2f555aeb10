/*
 * Merges the server's player info into the two records. Both copy methods go through copyShared,
 * which overwrites the plain fields and leaves an optional one as it was when the server omits it.
 * Each adds its own fields around that call.
 */
#include "app/datas/User.h"

#include <algorithm>

namespace app {
namespace {

constexpr std::size_t kLongestCountryCode = 16;

template <class T>
void takeIfPresent(T& field, const std::optional<T>& incoming) {
  if (incoming) field = *incoming;
}

/// A celebration that is due survives later records until a screen has shown it.
void takeUnlessZero(int& field, std::optional<int> incoming) {
  // With 2 due, an absent or 0 value leaves the 2, while a 3 replaces it.
  if (incoming.value_or(0) != 0) field = *incoming;
}

}  // namespace

std::string countryCode(std::string_view fromServer) {
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  // The test for empty is needed because all_of holds for an empty text. "U1" and a run of 17
  // letters are turned down too.
  const bool usable = !fromServer.empty() && fromServer.size() <= kLongestCountryCode &&
                      std::ranges::all_of(fromServer, isLetter);
  return std::string(usable ? fromServer : kUnknownCountry);
}

void PlayerRecord::copyShared(const protocol::UserInfo& info) {
  id = info.id;
  name = info.name;
  pic = info.pic;
  lv = info.lv;
  chips = info.chips;
  diamond = info.diamond;
  wins = info.wins;
  vipLv = info.vipLv;
  takeIfPresent(exp, info.exp);
  takeIfPresent(expMax, info.expMax);
  takeIfPresent(bag, info.bag);
  takeIfPresent(vipExp, info.vipExp);
  takeIfPresent(vipExpMax, info.vipExpMax);
  takeIfPresent(lvUpRewards, info.lvUpRewards);
  takeIfPresent(statistics, info.statisticsInfo);
  takeIfPresent(friendID, info.friendID);
  if (info.flags) flags = countryCode(*info.flags);
}

void User::copy(const protocol::UserInfo& info) {
  copyShared(info);
  // Must follow copyShared, which writes the server's number without this upper limit.
  pic = std::min(pic, protocol::kAvatarCount);
  minRewardTimes = info.minRewardTimes;
  takeIfPresent(lock, info.lock);
  takeUnlessZero(vipLvUp, info.vipLvUp);
  takeUnlessZero(taskState, info.taskState);
}

void OtherUser::copy(const protocol::UserInfo& info) {
  // Comes first so that statisticsInfo, taken in copyShared, wins when both lists are present.
  takeIfPresent(statistics, info.statistics);
  copyShared(info);
}

}  // namespace app
