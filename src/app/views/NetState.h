// The signed-in state that all screens share. Its times are in seconds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "protocol/Lobby.h"
#include "protocol/Mail.h"
#include "protocol/SocialFriend.h"

namespace app {

/// The lists of games share their records, so a clock that runs in one list runs in all.
using GameList = std::vector<std::shared_ptr<protocol::LobbyGame>>;

enum class Kick { None = 0, Pending = 2 };

constexpr double toSeconds(protocol::Milliseconds time) {
  return static_cast<double>(time) / 1000;
}

struct NetState {
  std::string mLobbyUrl;
  std::string mAccount;
  std::string mPassword;
  std::string mToken;
  std::string mIMEI;
  std::string mUID;     ///< The social account; empty while none is linked.
  std::string uidTest;  ///< What desktop builds and debug keys put into mUID.
  std::string mName;    ///< The player's name on the social network.
  std::int64_t mSeverTime = 0;

  // The room that is being entered or played.
  std::string mRoomUrl;
  std::int64_t mRoomID = 0;
  protocol::PlayKind mPlayID = protocol::PlayKind::Slots;
  int mGameID = 1;
  Kick mKick = Kick::None;

  std::vector<protocol::PlayKind> mPlays;
  GameList mPlaysRecommend;  ///< The games that the lobby shows.
  GameList mAllGames;
  GameList mRelaxGames;
  GameList mRelaxGamesRecommend;
  GameList mMatchGames;
  GameList mMatchGamesRecommend;

  protocol::MinRewardInfo mMinRewardInfo;
  protocol::Amount mMinRewardNum = 0;
  double mMinRewardTime = 0;  ///< Until the free chips are ready.

  protocol::GiftOffer mGiftsInfo;
  double mPushTime = 0;  ///< What is left of the special offer.
  protocol::OfferPush mIsPush = protocol::OfferPush::Available;

  int mGiftsNum = 0;    ///< How many lobbies this run has built.
  int mIsSign = 0;      ///< Above 0: the next lobby opens the calendar.
  int mPushAdvice = 0;  ///< 1: a later lobby advises the fan page.
  int Task = 0;         ///< Not 0: the lobby marks the tasks.
  double mtasktime = 0;
  double mRefreshTime = 0;  ///< Until a share earns its reward again.
  bool mWatching = false;   ///< Whether a rewarded video is available.
  protocol::Amount mWatchingprice = 0;
  protocol::Amount mbingAward = 0;

  int mMailNum = 0;
  std::vector<protocol::MailRecord> mMailBox;
  std::vector<protocol::SocialFriend> mfacebookFriends;
  std::vector<protocol::SocialFriend> mfacebookGifts;
  std::vector<std::string> mfacebookFriendsID;
};

}  // namespace app
