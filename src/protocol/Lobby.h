// The orders that enter the lobby, keep it fresh and lead from it into a game room.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/LobbyGame.h"
#include "protocol/Order.h"
#include "protocol/Player.h"

namespace protocol {

/// What the next collection of free chips pays.
struct MinRewardInfo {
  Amount minRewardNum = 0;  ///< The total.
  double chipsbonus = 0;
  double vip = 0;

  void fields(auto& field) {
    field("minRewardNum", minRewardNum);
    field("chipsbonus", chipsbonus);
    field("vip", vip);
  }
};

/// The special offer. Prices are in US cents.
struct GiftOffer {
  int id = 0;
  int giftType = 0;
  Amount vipExp = 0;
  Amount chips = 0;
  Amount price = 0;
  Amount nowPrice = 0;
  int percent = 0;

  void fields(auto& field) {
    field("id", id);
    field("giftType", giftType);
    field("vipExp", vipExp);
    field("chips", chips);
    field("price", price);
    field("nowPrice", nowPrice);
    field("percent", percent);
  }
};

/// `ispush`: whether there is a special offer, and whether a game room should open it unasked.
enum class OfferPush : int { None = 0, OpenNow = 1, Available = 2 };

/// The two members by which the polls of the lobby and the rooms tell of the special offer.
struct OfferState {
  Milliseconds giftReward = 0;  ///< The time that it has left.
  OfferPush ispush = OfferPush::None;

  void fields(auto& field) {
    field("giftReward", giftReward);
    field("ispush", ispush);
  }
};

struct Deploy {
  Amount watchingprice = 0;  ///< Chips for a rewarded video.
  Amount bingAward = 0;      ///< Chips for linking a social account.
  int delay = 0;             ///< This and the period are for the host's timer.
  int period = 0;

  void fields(auto& field) {
    field("watchingprice", watchingprice);
    field("bingAward", bingAward);
    field("delay", delay);
    field("period", period);
  }
};

struct Entry {
  static constexpr std::string_view kName = "entry";

  struct Request {
    std::string uid;
    std::string account;
    std::string password;

    void fields(auto& field) {
      field("uid", uid);
      field("account", account);
      field("password", password);
    }
  };

  struct Reply : ServerReply {
    std::optional<UserInfo> user;
    std::vector<PlayKind> plays;
    int isSign = 0;  ///< Above 0: open the sign-in calendar.
    std::vector<LobbyGame> games;
    MinRewardInfo mrInfo;
    std::string token;
    Milliseconds minReward = 0;  ///< Until the next free chips.
    Deploy deploy;
    int pushFB = 0;  ///< 1: advise the fan page.

    void fields(auto& field) {
      ServerReply::fields(field);
      field("user", user);
      field("plays", plays);
      field("isSign", isSign);
      field("games", games);
      field("mrInfo", mrInfo);
      field("token", token);
      field("minReward", minReward);
      field("deploy", deploy);
      field("pushFB", pushFB);
    }
  };
};

struct Exit {
  static constexpr std::string_view kName = "exit";
  using Request = SignedRequest;
  using Reply = ServerReply;
};

struct GetLobbyInfo {
  static constexpr std::string_view kName = "getLobbyInfo";
  using Request = SignedRequest;

  struct Reply : ServerReply {
    std::optional<UserInfo> user;
    Milliseconds minReward = 0;
    MinRewardInfo mrInfo;
    std::vector<LobbyGame> recommendGames;
    Milliseconds giftReward = 0;
    GiftOffer gift;
    OfferPush ispush = OfferPush::None;
    int task = 0;  ///< Not 0: show the task marker.

    void fields(auto& field) {
      ServerReply::fields(field);
      field("user", user);
      field("minReward", minReward);
      field("mrInfo", mrInfo);
      field("recommendGames", recommendGames);
      field("giftReward", giftReward);
      field("gift", gift);
      field("ispush", ispush);
      field("task", task);
    }
  };
};

struct CountReply : ServerReply {
  int num = 0;

  void fields(auto& field) {
    ServerReply::fields(field);
    field("num", num);
  }
};

struct GetNetMailNum {
  static constexpr std::string_view kName = "getNetMailNum";
  using Request = SignedRequest;
  using Reply = CountReply;
};

struct GetFBRequestNum {
  static constexpr std::string_view kName = "getFBRequestNum";
  using Request = SignedRequest;
  using Reply = CountReply;
};

struct GetMinReward {
  static constexpr std::string_view kName = "getMinReward";
  using Request = SignedRequest;

  struct Reply : ServerReply {
    Milliseconds minReward = 0;
    std::optional<UserInfo> user;  ///< Absent when nothing was due.

    void fields(auto& field) {
      ServerReply::fields(field);
      field("minReward", minReward);
      field("user", user);
    }
  };
};

struct GameRequest : SignedRequest {
  int gameID = 0;
  PlayKind playID = PlayKind::None;

  void fields(auto& field) {
    SignedRequest::fields(field);
    field("gameID", gameID);
    field("playID", playID);
  }
};

struct JointGame {
  static constexpr std::string_view kName = "jointGame";
  using Request = GameRequest;

  struct Reply : ServerReply {
    PlayKind playID = PlayKind::None;
    int gameID = 0;
    std::int64_t roomID = 0;
    std::string url;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("playID", playID);
      field("gameID", gameID);
      field("roomID", roomID);
      field("url", url);
    }
  };
};

struct GetGameInfo {
  static constexpr std::string_view kName = "getGameInfo";
  using Request = GameRequest;

  struct Reply : ServerReply {
    std::optional<LobbyGame> info;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("info", info);
    }
  };
};

/// The tables of a roulette game.
struct GetPlayInfo {
  static constexpr std::string_view kName = "getPlayInfo";
  using Request = GameRequest;

  struct Reply : ServerReply {
    std::vector<LobbyGame> games;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("games", games);
    }
  };
};

// No screen sends the three orders of the prize exchange, so nothing is known of their replies.

struct GetExchangeInfo {
  static constexpr std::string_view kName = "getExchangeInfo";
  using Request = SignedRequest;
  using Reply = ServerReply;
};

struct GetExchangeItem {
  static constexpr std::string_view kName = "getExchangeItem";

  struct Request : SignedRequest {
    int id = 0;

    void fields(auto& field) {
      SignedRequest::fields(field);
      field("id", id);
    }
  };

  using Reply = ServerReply;
};

struct GetExchangeRecord {
  static constexpr std::string_view kName = "getExchangeRecord";
  using Request = SignedRequest;
  using Reply = ServerReply;
};

}  // namespace protocol
