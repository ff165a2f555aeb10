// The card game. The player picks cards one at a time; the room says what they hold and when the game is won.
#pragma once

#include <vector>

#include "app/views/View.h"
#include "app/views/solt1/bonus/FlipBoard.h"
#include "protocol/Slots.h"

namespace app::solt1 {

class FlipBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.FlipBox";
  static constexpr std::string_view kClosed = "FlipBox_close";
  /// The stored integers that the opener writes first: the stake of the spin, and the level to start at.
  static constexpr std::string_view kBetChipsKey = "flipbetChips";
  static constexpr std::string_view kLevelKey = "fliplv";
  /// From the prize's sound to the box's end.
  static constexpr double kPrizeSeconds = 2;

  explicit FlipBox(const Origin& origin);

private:
  using Reply = protocol::slots::GetFlopInfo::Reply;

  enum class Phase {
    Intro,
    Dealing,
    Picking,  ///< The only phase in which a tap is a pick.
    Waiting,  ///< For the picked card to be turned.
    Decided,  ///< The board has led to the next level or to the prize.
  };

  void onCreate() override;
  void initNet();
  void endIntro();
  void setlv(int level);

  void pick(int tag);
  void allowNextPick();
  void send(std::vector<int> tags);

  void onRefusal();
  void onCards(const Reply& reply);
  bool isForEarlierBoard(const Reply& reply) const;
  bool FlopWithID(const std::vector<protocol::slots::FlopCard>& flops);
  void updateView(Amount min, Amount max, int lv);

  void decideBoard(const Reply& reply);
  void revealBoard();
  void prizeidAction();
  void showPrize(Amount prize);
  bool isJungleTheme() const;

  FlipBoard board_;
  Phase phase_ = Phase::Intro;
  int refusalsInARow_ = 0;
  Amount betChips = 0;
  int nowlv = 1;               ///< The latest level that the room has named.
  int oldlv = 1;               ///< The level that requests carry: that of the board on the table.
  std::vector<int> mAllID;     ///< The cards that are neither picked nor turned.
  std::vector<int> mPrizeid;   ///< The cards that decided the board.
  std::vector<int> revealed_;  ///< The cards that the last reveal asked for.
};

}  // namespace app::solt1
