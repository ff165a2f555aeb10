/*
 * Pays chips for the first visit to the fan page and for a share whenever the wait is over, and
 * decides whether to advise a visit. `onOffer` works out what can be had, and `claim` pays by that
 * same result. What a player has claimed or answered lives in `histories_`, so a method that
 * changes a history must save it before anything reads it again.
 */
#include "server/social/SocialRewards.h"

#include <algorithm>

#include "server/frame/Time.h"

namespace server {

using namespace protocol;

SocialRewards::SocialRewards(Hall& hall)
    : hall_(hall),
      terms_(hall.loadRecord<Terms>("socialRewards")),
      histories_(hall.database, "socialRewards") {
  Router& router = hall.router;
  router.on<FacebookInfo>([this](const Player& player) { return SocialRewardReply{{}, onOffer(player)}; });
  router.on<GetFacebookInfo>(std::bind_front(&SocialRewards::claim, this));
  router.on<PushAdvice>(std::bind_front(&SocialRewards::hearAnswer, this));
  // Advice is decided on entering, so an answer to it takes effect at a later entry.
  hall.events.entering.listen(
      [this](const Player& player, Entry::Reply& reply) { reply.pushFB = isAdviceDue(player) ? 1 : 0; });
}

SocialRewardInfo SocialRewards::onOffer(const Player& player) const {
  const History history = histories_.load(player.id);
  // `shareGoods` is filled in even during the wait; only a `shareTime` of 0 means that it can be
  // had.
  return {
      .fanpage = history.fanPageVisited ? 0 : terms_.fanPageChips,
      .shareTime = std::max(history.shareAgainAt - hall_.now(), Milliseconds{0}),
      .shareGoods = terms_.shareChips,
  };
}

// The client claims after every visit and every share, so finding nothing on offer is no failure.
SocialRewardReply SocialRewards::claim(Player& player, const GetFacebookInfo::Request& request) {
  const SocialRewardInfo offered = onOffer(player);
  History history = histories_.load(player.id);
  if (request.type == SocialReward::FanPage) {
    // On a repeated visit the offer is 0, so this credits nothing.
    player.creditChips(offered.fanpage);
    history.fanPageVisited = true;
  } else if (request.type != SocialReward::Share) {
    // Thrown before the save, so an unknown type changes nothing.
    throw Refusal("There is no such reward.");
  } else if (offered.shareTime == 0) {
    player.creditChips(offered.shareGoods);
    history.shareAgainAt = hall_.now() + terms_.shareWaitMinutes * kMinute;
  }
  histories_.save(player.id, history);
  // After a share from the level-up box nobody reads this reply, so it must not carry off the player's news.
  return {{}, onOffer(player), hall_.progression.describe(player)};
}

bool SocialRewards::isAdviceDue(const Player& player) const {
  const History history = histories_.load(player.id);
  if (history.fanPageVisited || history.adviceDeclined) return false;
  // The later of the two times counts. With a first advice after 30 minutes, a player created at
  // minute 0 is due at 30; an answer at minute 40 with a reminder after 60 moves that to 100.
  return hall_.now() >= std::max(history.remindAt, player.createdAt + terms_.firstAdviceMinutes * kMinute);
}

ServerReply SocialRewards::hearAnswer(const Player& player, const PushAdvice::Request& request) {
  History history = histories_.load(player.id);
  if (request.state == AdviceAnswer::NoThanks) history.adviceDeclined = true;
  // Either answer postpones the advice, but after NoThanks `isAdviceDue` no longer looks at the
  // time.
  history.remindAt = hall_.now() + terms_.remindMinutes * kMinute;
  histories_.save(player.id, history);
  return {};
}

}  // namespace server
