// The orders of the fan page, the share, and the gifts, requests and invitations among friends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Bodies.h"

namespace protocol {

struct SocialRewardInfo {
  Amount fanpage = 0;          ///< 0 when a visit earns nothing.
  Milliseconds shareTime = 0;  ///< Until a share earns its reward again.
  Amount shareGoods = 0;

  void fields(auto& field) {
    field("fanpage", fanpage);
    field("shareTime", shareTime);
    field("shareGoods", shareGoods);
  }
};

struct GiftCountdown {
  std::string uid;
  Milliseconds present = 0;  ///< Until this friend may be sent another gift.

  void fields(auto& field) {
    field("uid", uid);
    field("present", present);
  }
};

/// A friend who plays the game.
struct FriendPlayer : GiftCountdown {
  int request = 0;  ///< 1 while the friend is asking for chips.
  UserInfo userInfo;

  void fields(auto& field) {
    GiftCountdown::fields(field);
    field("request", request);
    field("userInfo", userInfo);
  }
};

enum class SocialReward : int { FanPage = 1, Share = 2 };

/// What the player said to the advice to visit the fan page.
enum class AdviceAnswer : int { NoThanks = 1, Visit = 2, RemindLater = 3 };

struct FriendsRequest : SignedRequest {
  std::vector<std::string> list;  ///< Social-network ids.

  void fields(auto& field) {
    SignedRequest::fields(field);
    field("list", list);
  }
};

struct SocialRewardReply : ServerReply {
  SocialRewardInfo facebook;
  std::optional<UserInfo> info;  ///< The player after a claim.

  void fields(auto& field) {
    ServerReply::fields(field);
    field("facebook", facebook);
    field("info", info);
  }
};

/// Asks what the fan page and a share would earn.
struct FacebookInfo {
  static constexpr std::string_view kName = "FacebookInfo";
  using Request = SignedRequest;
  using Reply = SocialRewardReply;
};

/// Claims one of the two rewards; it is also sent when none is on offer.
struct GetFacebookInfo {
  static constexpr std::string_view kName = "getFacebookInfo";

  struct Request : SignedRequest {
    SocialReward type{};
    std::optional<AdviceAnswer> state;

    void fields(auto& field) {
      SignedRequest::fields(field);
      field("type", type);
      field("state", state);
    }
  };
  using Reply = SocialRewardReply;
};

struct PushAdvice {
  static constexpr std::string_view kName = "pushAdvice";

  struct Request : SignedRequest {
    AdviceAnswer state{};

    void fields(auto& field) {
      SignedRequest::fields(field);
      field("state", state);
    }
  };
  using Reply = ServerReply;
};

/// Asks which of these friends play the game.
struct GetFBFriend {
  static constexpr std::string_view kName = "getFBFriend";
  using Request = FriendsRequest;

  struct Reply : ServerReply {
    std::vector<FriendPlayer> user;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("user", user);
    }
  };
};

/// Sends each of these friends a gift.
struct FacebookPresent {
  static constexpr std::string_view kName = "facebookPresent";
  using Request = FriendsRequest;

  struct Reply : ServerReply {
    std::vector<GiftCountdown> present;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("present", present);
    }
  };
};

/// Asks each of these friends for chips.
struct FacebookRequestFree {
  static constexpr std::string_view kName = "facebookRequestFree";
  using Request = FriendsRequest;
  using Reply = ServerReply;
};

struct FacebookInvite {
  static constexpr std::string_view kName = "facebookInvite";

  struct Request : SignedRequest {
    std::string list;  ///< The invited ids, joined by commas.

    void fields(auto& field) {
      SignedRequest::fields(field);
      field("list", list);
    }
  };
  using Reply = ServerReply;
};

/// Lists the friends who are asking for chips.
struct GetFBRequestbox {
  static constexpr std::string_view kName = "getFBRequestbox";
  using Request = SignedRequest;
  using Reply = InfoReply<std::vector<FriendPlayer>>;
};

/// Answers these friends' requests with gifts, and lists those that still wait.
struct GetFBPresentbox {
  static constexpr std::string_view kName = "getFBPresentbox";
  using Request = FriendsRequest;
  using Reply = InfoReply<std::vector<FriendPlayer>>;
};

}  // namespace protocol
