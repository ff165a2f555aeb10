// The roulette rooms' records and orders, and the rows of the two tables that client and server both read.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Lobby.h"
#include "protocol/Order.h"
#include "protocol/Player.h"

namespace protocol {

/// Pockets are numbered 0 to 36, and then comes the double zero.
inline constexpr int kDoubleZero = 37;
inline constexpr int kPocketCount = 38;
/// Seats are numbered from 1.
inline constexpr int kRouletteSeatCount = 5;

enum class PocketColor : int { Red = 0, Black = 1, Green = 2 };

/// A row of `angleConfig`.
struct Pocket {
  static constexpr std::string_view kTable = "gres/roulette/dat/angleConfig.json";

  int id = 0;
  PocketColor color = PocketColor::Green;
  int angle = 0;  ///< Hundredths of a degree, clockwise from the top of the wheel's picture.

  void fields(auto& field) {
    field("id", id);
    field("color", color);
    field("angle", angle);
  }
};

/// A row of the roulette `rewardConfig`: what a bet on one area of the table covers and pays.
struct BetKind {
  static constexpr std::string_view kTable = "gres/roulette/dat/rewardConfig.json";

  int id = 0;
  std::vector<int> num_ints;
  int odds = 0;  ///< The winnings for each chip staked, the stake not counted.
  int zorder = 0;
  std::string des_str;

  bool covers(int pocket) const { return std::ranges::find(num_ints, pocket) != num_ints.end(); }

  void fields(auto& field) {
    field("id", id);
    field("num_ints", num_ints);
    field("odds", odds);
    field("zorder", zorder);
    field("des_str", des_str);
  }
};

/// Any number but 0 means that the room takes no bets.
enum class RouletteRoomState : int { Betting = 0, Closed = 1 };
enum class RouletteSeatState : int { Betting = 0, Ready = 1 };
/// Any number but 2 means "not yet".
enum class RouletteResultState : int { Pending = 0, Ready = 2 };

struct RouletteSeat {
  int no = 0;
  RouletteSeatState state = RouletteSeatState::Betting;
  UserInfo user;
  std::optional<int> matchRank;

  void fields(auto& field) {
    field("no", no);
    field("state", state);
    field("user", user);
    field("matchRank", matchRank);
  }
};

struct RouletteRoomInfo {
  RouletteRoomState state = RouletteRoomState::Closed;
  int rounds = 0;              ///< The number of the current round.
  Milliseconds startTime = 0;  ///< Until the next betting period.
  Milliseconds betTime = 0;
  Milliseconds betTimeMax = 0;
  std::vector<RouletteSeat> seats;

  // These mean something in a tournament only.
  Milliseconds matchTime = 0;
  int matchRound = 0;  ///< The rounds left, the current one included.
  int matchRoundMax = 0;
  Amount matchWinNum = 0;

  void fields(auto& field) {
    field("state", state);
    field("rounds", rounds);
    field("startTime", startTime);
    field("betTime", betTime);
    field("betTimeMax", betTimeMax);
    field("seats", seats);
    field("matchTime", matchTime);
    field("matchRound", matchRound);
    field("matchRoundMax", matchRoundMax);
    field("matchWinNum", matchWinNum);
  }
};

struct RouletteRoomBase {
  std::vector<Amount> chips;  ///< The values of the three chip buttons.
  Amount maxChips = 0;        ///< The most that one player may stake in a round.

  void fields(auto& field) {
    field("chips", chips);
    field("maxChips", maxChips);
  }
};

struct RouletteBet {
  int type = 0;  ///< The id of a BetKind.
  Amount num = 0;

  friend bool operator==(const RouletteBet&, const RouletteBet&) = default;

  void fields(auto& field) {
    field("type", type);
    field("num", num);
  }
};

struct SeatBets {
  int no = 0;
  std::vector<RouletteBet> bets;

  void fields(auto& field) {
    field("no", no);
    field("bets", bets);
  }
};

struct SeatWin {
  int no = 0;
  Amount winNum = 0;  ///< All that the seat is paid, its winning stakes included.

  void fields(auto& field) {
    field("no", no);
    field("winNum", winNum);
  }
};

struct RouletteResult {
  int resultNum = -1;
  std::vector<SeatWin> seats;

  bool namesPocket() const { return resultNum >= 0 && resultNum < kPocketCount; }

  void fields(auto& field) {
    field("resultNum", resultNum);
    field("seats", seats);
  }
};

struct RankEntry {
  int rank = 0;
  UserInfo user;
  Amount win = 0;

  void fields(auto& field) {
    field("rank", rank);
    field("user", user);
    field("win", win);
  }
};

struct RankPrize {
  int rank = 0;
  ItemAmount item;

  void fields(auto& field) {
    field("rank", rank);
    field("item", item);
  }
};

/// The slot rooms have orders of the same names, with other bodies.
namespace roulette {

/// The body of an order about one round.
struct RoundRequest : RoomRequest {
  int rounds = 0;

  void fields(auto& field) {
    RoomRequest::fields(field);
    field("rounds", rounds);
  }
};

/// The body of an order that may name the sender's seat.
struct SeatRequest : RoomRequest {
  std::optional<int> no;

  void fields(auto& field) {
    RoomRequest::fields(field);
    field("no", no);
  }
};

struct GetInfo {
  static constexpr std::string_view kName = "getInfo";
  using Request = RoomRequest;
  struct Reply : ServerReply {
    RouletteRoomInfo info;
    RouletteRoomBase base;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("info", info);
      field("base", base);
    }
  };
};

struct GetRouletteInfo {
  static constexpr std::string_view kName = "getRouletteInfo";
  using Request = RoomRequest;
  struct Reply : ServerReply {
    RouletteRoomInfo info;
    OfferState offer;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("info", info);
      offer.fields(field);
    }
  };
};

struct Bet {
  static constexpr std::string_view kName = "bet";
  struct Request : RoundRequest {
    std::vector<RouletteBet> bets;  ///< The whole list, which replaces the last.
    int no = 0;

    void fields(auto& field) {
      RoundRequest::fields(field);
      field("bets", bets);
      field("no", no);
    }
  };
  struct Reply : ServerReply {
    std::vector<RouletteBet> bets;  ///< What the room holds now, whether or not it took the list.
    std::optional<UserInfo> user;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("bets", bets);
      field("user", user);
    }
  };
};

struct ChangeState {
  static constexpr std::string_view kName = "changeState";
  struct Request : SeatRequest {
    RouletteSeatState state = RouletteSeatState::Betting;

    void fields(auto& field) {
      SeatRequest::fields(field);
      field("state", state);
    }
  };
  struct Reply : ServerReply {
    RouletteSeatState state = RouletteSeatState::Betting;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("state", state);
    }
  };
};

struct GetResult {
  static constexpr std::string_view kName = "getResult";
  using Request = RoundRequest;
  struct Reply : ServerReply {
    RouletteResultState state = RouletteResultState::Pending;
    std::optional<RouletteResult> result;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("state", state);
      field("result", result);
    }
  };
};

struct GetBetInfo {
  static constexpr std::string_view kName = "getBetInfo";
  using Request = RoundRequest;
  struct Reply : ServerReply {
    std::vector<SeatBets> bets;
    Milliseconds betTime = 0;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("bets", bets);
      field("betTime", betTime);
    }
  };
};

struct GetRank {
  static constexpr std::string_view kName = "getRank";
  using Request = SeatRequest;
  struct Reply : ServerReply {
    std::optional<std::vector<RankEntry>> rank;
    std::optional<RankEntry> user;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("rank", rank);
      field("user", user);
    }
  };
};

struct GetRankReawrd {
  static constexpr std::string_view kName = "getRankReawrd";
  using Request = SeatRequest;
  struct Reply : ServerReply {
    std::optional<std::vector<RankPrize>> wins;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("wins", wins);
    }
  };
};

struct ExitGame {
  static constexpr std::string_view kName = "exitGame";
  using Request = RoomRequest;
  using Reply = ServerReply;
};

}  // namespace roulette
}  // namespace protocol
