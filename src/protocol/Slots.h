// The orders of a slot room, free play and tournament alike, and the records that they carry.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Lobby.h"
#include "protocol/Order.h"
#include "protocol/Player.h"

namespace protocol::slots {

inline constexpr int kReels = 5;
inline constexpr int kRows = 3;
inline constexpr int kSeats = 5;
inline constexpr std::string_view kScatterSymbol = "12";
inline constexpr std::string_view kCardBonusSymbol = "100";

/// What a seated player has just hit.
enum class BonusType : int {
  None = 0,
  ColossalJackpot = 1,
  MonsterJackpot = 2,
  MegaJackpot = 3,
  MiniJackpot = 4,
  Jackpot = 5,  ///< Of a theme that has only one.
  BigWin = 6,
  Scatter = 7,
  ScatterJackpot = 8,
};

struct SlotSeat {
  int no = 0;  ///< From 1 to kSeats.
  UserInfo user;
  std::optional<Milliseconds> matchTime;
  Amount scatterRoomed = 0;  ///< This seat's share of an award that has just been shared with the room.
  BonusType bonusesType = BonusType::None;

  void fields(auto& field) {
    field("no", no);
    field("user", user);
    field("matchTime", matchTime);
    field("scatterRoomed", scatterRoomed);
    field("bonusesType", bonusesType);
  }
};

struct JackpotPool {
  int id = 0;  ///< The tier: 1 colossal, 2 monster, 3 mega, 4 mini.
  Amount chips = 0;
  std::optional<std::vector<ItemAmount>> items;

  void fields(auto& field) {
    field("id", id);
    field("chips", chips);
    field("items", items);
  }
};

/// Any `chips`, even 0, means that it was won.
struct WonJackpot {
  std::optional<int> id;
  std::optional<Amount> chips;

  void fields(auto& field) {
    field("id", id);
    field("chips", chips);
  }
};

struct SlotRoomInfo {
  int betRate = 1;
  std::vector<JackpotPool> jackpot;
  std::vector<SlotSeat> seats;
  Amount scatter = 0;  ///< The scatter win of this spin.
  int isfreeSpin = 0;  ///< Free spins won by this spin.
  int freeSpin = 0;    ///< Free spins left.
  std::optional<Milliseconds> matchTimeMax;

  void fields(auto& field) {
    field("betRate", betRate);
    field("jackpot", jackpot);
    field("seats", seats);
    field("scatter", scatter);
    field("isfreeSpin", isfreeSpin);
    field("freeSpin", freeSpin);
    field("matchTimeMax", matchTimeMax);
  }
};

/// A spin costs `chips` x `lines` x the bet rate.
struct SlotRoomBase {
  int lines = 0;
  Amount chips = 0;
  std::vector<int> bets;
  int betRate = 1;

  void fields(auto& field) {
    field("lines", lines);
    field("chips", chips);
    field("bets", bets);
    field("betRate", betRate);
  }
};

/// The hunt for the scatter jackpot.
struct SlotOtherInfo {
  std::optional<Amount> scatterJackpot;
  int huntedCurrent = 0;
  int huntedUpper = 0;

  void fields(auto& field) {
    field("scatterJackpot", scatterJackpot);
    field("huntedCurrent", huntedCurrent);
    field("huntedUpper", huntedUpper);
  }
};

struct LineWin {
  int id = 0;   ///< The payline.
  int num = 0;  ///< How many of its cells win, from the first reel on.

  friend bool operator==(const LineWin&, const LineWin&) = default;

  void fields(auto& field) {
    field("id", id);
    field("num", num);
  }
};

/// The symbols that a spin stops on. An id that travels as a number is read as its decimal text.
struct SymbolGrid {
  std::vector<std::vector<std::string>> rows;  ///< Top row first, first reel first.
  bool sendAsNumbers = false;                  ///< As tournament rooms do.

  /// Both count from 0. Empty for a cell that the reply lacks.
  std::string at(int row, int reel) const;
  /// Always kRows ids, top first.
  std::vector<std::string> column(int reel) const;
  int count(std::string_view symbol) const;
};

struct Cue {
  int flop = 0;  ///< The level at which a card game starts, or 0.

  void fields(auto& field) { field("flop", flop); }
};

enum class Kick : int { None = 0, Warned = 1, Expelled = 2 };

enum class CardType : int { Chips = 1, HigherLevel = 2, TopPrize = 3 };

struct FlopCard {
  int flopid = 0;  ///< The card's tag: row x 10 + column, both from 1.
  CardType type{};
  Amount chips = 0;
  int betlv = 0;  ///< The look of the amount: 1 or 2.

  void fields(auto& field) {
    field("flopid", flopid);
    field("type", type);
    field("chips", chips);
    field("betlv", betlv);
  }
};

struct GetInfo {
  static constexpr std::string_view kName = "getInfo";
  using Request = RoomRequest;

  struct Reply : ServerReply {
    std::optional<SlotRoomInfo> info;
    std::optional<SlotRoomBase> base;
    std::optional<SlotOtherInfo> otherInfo;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("info", info);
      field("base", base);
      field("otherInfo", otherInfo);
    }
  };
};

struct Bet {
  static constexpr std::string_view kName = "bet";

  struct Request : RoomRequest {
    int betRate = 0;
    int lines = 0;

    void fields(auto& field) {
      RoomRequest::fields(field);
      field("betRate", betRate);
      field("lines", lines);
    }
  };

  struct Reply : ServerReply {
    SymbolGrid result;
    Amount winNum = 0;  ///< What the paylines win.
    double odds = 0;    ///< `winNum` in bets per line.
    std::vector<LineWin> winInfo;
    int bigWin = 0;
    std::optional<WonJackpot> jackpotl;  ///< Free play: always there, and empty unless won.
    std::optional<WonJackpot> jackpot;   ///< Tournaments: there only when won.
    SlotRoomInfo info;
    std::optional<SlotOtherInfo> otherInfo;
    std::optional<Cue> cue;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("result", result);
      field("winNum", winNum);
      field("odds", odds);
      field("winInfo", winInfo);
      field("bigWin", bigWin);
      field("jackpotl", jackpotl);
      field("jackpot", jackpot);
      field("info", info);
      field("otherInfo", otherInfo);
      field("cue", cue);
    }
  };
};

/// The room's poll, which also tells it the chosen bet rate.
struct GetBetRateInfo {
  static constexpr std::string_view kName = "getBetRateInfo";

  struct Request : RoomRequest {
    int betRate = 0;

    void fields(auto& field) {
      RoomRequest::fields(field);
      field("betRate", betRate);
    }
  };

  struct Reply : ServerReply {
    SlotRoomInfo info;
    Milliseconds giftReward = 0;  ///< Until the special offer ends.
    OfferPush ispush = OfferPush::None;
    Kick kick = Kick::None;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("info", info);
      field("giftReward", giftReward);
      field("ispush", ispush);
      field("kick", kick);
    }
  };
};

/// The card game: no tag opens it, one tag is a pick, and more ask what a decided board still hides.
struct GetFlopInfo {
  static constexpr std::string_view kName = "getFlopInfo";
  static constexpr int kLevelOncePaid = 100;
  static constexpr Amount kGoOn = 0;
  static constexpr Amount kNextLevel = -1;

  struct Request : RoomRequest {
    Amount betChips = 0;
    std::vector<int> flopid;
    int gameId = 0;
    int lv = 0;

    void fields(auto& field) {
      RoomRequest::fields(field);
      field("betChips", betChips);
      field("flopid", flopid);
      field("gameId", gameId);
      field("lv", lv);
    }
  };

  struct Reply : ServerReply {
    std::vector<FlopCard> info;
    Amount reward = kGoOn;  ///< kGoOn, kNextLevel or the prize.
    std::vector<int> prizeid;
    int lv = 0;
    Amount min = 0;
    Amount max = 0;

    void fields(auto& field) {
      ServerReply::fields(field);
      field("info", info);
      field("reward", reward);
      field("prizeid", prizeid);
      field("lv", lv);
      field("min", min);
      field("max", max);
    }
  };
};

struct ExitGame {
  static constexpr std::string_view kName = "exitGame";
  using Request = RoomRequest;
  using Reply = ServerReply;
};

}  // namespace protocol::slots

template <>
struct protocol::Codec<protocol::slots::SymbolGrid> {
  static bool read(JsonReader json, slots::SymbolGrid& grid);
  static void write(JsonWriter json, const slots::SymbolGrid& grid);
};
