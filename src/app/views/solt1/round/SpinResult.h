// What the server decided about one spin.
#pragma once

#include <optional>
#include <vector>

#include "protocol/Slots.h"

namespace app::solt1 {

struct SpinResult {
  SpinResult() = default;
  SpinResult(const protocol::slots::Bet::Reply& reply, protocol::Amount paid)
      : mResult(reply.result),
        mWinInfo(reply.winInfo),
        mJackpot(reply.jackpotl.value_or(protocol::slots::WonJackpot{})),
        mWinNum(reply.winNum),
        mScatter(reply.info.scatter),
        stake(paid),
        bigWin(reply.bigWin),
        isfreeSpin(reply.info.isfreeSpin),
        flop(reply.cue ? reply.cue->flop : 0) {}

  bool shows(std::string_view symbol) const { return mResult.count(symbol) > 0; }
  /// A jackpot stands in the place of the other wins.
  protocol::Amount total() const { return mJackpot.chips.value_or(mWinNum + mScatter); }

  protocol::slots::SymbolGrid mResult;
  std::vector<protocol::slots::LineWin> mWinInfo;
  protocol::slots::WonJackpot mJackpot;
  protocol::Amount mWinNum = 0;
  protocol::Amount mScatter = 0;
  protocol::Amount stake = 0;
  int bigWin = 0;
  int isfreeSpin = 0;  ///< The free spins that were won.
  int flop = 0;        ///< The level at which a card game starts, or 0.
};

}  // namespace app::solt1
