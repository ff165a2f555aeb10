#include "app/views/solt1/round/RoomPoll.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/Screens.h"
#include "app/views/shop/GiftsInfo.h"
#include "engine/Nodes.h"

namespace app::solt1 {

using protocol::slots::GetBetRateInfo;
using protocol::slots::GetInfo;

namespace {

constexpr double kPollSeconds = 3;

}  // namespace

RoomPoll::RoomPoll(Cabinet& cabinet, const SpinRound& round, const RoundOutcome& outcome)
    : cabinet_(cabinet), screen_(cabinet.screen), round_(round) {
  screen_.every(kPollSeconds, [this, &outcome] {
    if (!outcome.isInCardGame()) cabinet_.room.sendGetBetRateInfo(cabinet_.stake.betRate());
  });
  screen_.everyFrame([this](double seconds) { countDownOffer(seconds); });
  screen_.onReply<GetBetRateInfo>([this](const auto& reply) { onPoll(reply); });
  screen_.onOutcome<GetInfo>([this](const auto& reply) { onInfo(reply); });
  countDownOffer(0);
}

void RoomPoll::onPoll(const GetBetRateInfo::Reply& reply) {
  cabinet_.takeRoomInfo(reply.info, reply.stamp, Cabinet::Answer::Poll);
  screen_.netData().mPushTime = toSeconds(reply.giftReward);
  screen_.netData().mIsPush = reply.ispush;
  GiftsInfo::openIfPushed(screen_);
  cabinet_.updatePool();
  onKick(reply.kick);
  if (cabinet_.seats.hasAward()) cabinet_.strip.updateChips();
  // A card game's prize, or an award whose reply was lost. During a round the label must not give the win
  // away.
  if (round_.isBetweenRounds()) cabinet_.strip.catchUpChips();
}

// The screen never asks for this, but the loading screen's answer may still reach it. The stake keeps its
// base.
void RoomPoll::onInfo(const std::optional<GetInfo::Reply>& reply) {
  if (!reply || !reply->info || !reply->base) return;
  cabinet_.room.mGameInfo = *reply->info;
  cabinet_.room.mGameBase = *reply->base;
  cabinet_.room.otherInfo = reply->otherInfo;
  cabinet_.updatePool();
}

void RoomPoll::onKick(protocol::slots::Kick kick) {
  screen_.node("kickShow").setVisible(kick == protocol::slots::Kick::Warned);
  if (kick != protocol::slots::Kick::Expelled) return;
  screen_.netData().mKick = Kick::Pending;
  cabinet_.room.sendExitGame();
  screen_.getApp().run(screen::kKickedOut);
}

void RoomPoll::countDownOffer(double seconds) {
  screen_.netData().mPushTime -= seconds;
  screen_.label("pushTime").setText(ex::getTimeStr1(screen_.netData().mPushTime));
}

}  // namespace app::solt1
