// The card-pick bonus: cards are turned until three are alike, which wins their prize or the next board.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "protocol/Slots.h"
#include "server/slots/SlotTables.h"

namespace server {
class Random;
}

namespace server::slots {

class CardGame {
public:
  using Levels = std::span<const CardLevelRow>;
  using Reply = protocol::slots::GetFlopInfo::Reply;

  static constexpr int kAlike = 3;

  CardGame() = default;
  /// Shuffles every board that the game can reach, so that nothing is left to chance afterwards.
  CardGame(Levels levels, int firstLevel, Amount stake, Random& random);

  /// The level being played, or that the game ended on.
  int level() const;
  /// 0 while the game goes on.
  Amount prize() const;
  bool isOver() const { return prize() > 0; }

  /// Answers an opening, a pick or a reveal on the board of `level`. Asking again changes nothing, as any
  /// reply may have been lost. Nothing for a request that the rules do not allow.
  std::optional<Reply> answer(int level, std::span<const int> tags);
  /// Plays to the end as a computer player does, and gives the prize.
  Amount playOut();

  void fields(auto& field) { field("boards", boards_); }

private:
  struct Board {
    int level = 0;
    std::vector<protocol::slots::FlopCard> cards;
    std::vector<int> turned;    ///< Tags, like the next.
    std::vector<int> matching;  ///< The three that decided the board, once there are.

    const protocol::slots::FlopCard* card(int tag) const;
    bool isDecided() const { return !matching.empty(); }
    Amount reward() const;
    void turn(int tag);

    void fields(auto& field) {
      field("level", level);
      field("cards", cards);
      field("turned", turned);
      field("matching", matching);
    }
  };

  const Board& current() const;
  Board* reachedBoard(int level);
  Reply bottomBar() const;
  Reply pick(Board& board, int tag);
  Reply reveal(const Board& board, std::span<const int> tags) const;

  std::vector<Board> boards_;
};

}  // namespace server::slots
