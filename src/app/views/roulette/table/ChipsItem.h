// The stack that stands on a bet area for one seat's bet: a chip in the seat's colour, and a label above it.
// The stack and its chip are both named by the area's id.
#pragma once

#include <map>
#include <string>

#include "app/views/View.h"
#include "protocol/Roulette.h"

namespace app::roulette {

/// The picture of a small chip in a seat's colour.
std::string chipPicture(int seatNo);

class ChipsItem final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.roulette.ChipsItem";

  ChipsItem(const Origin& origin, const protocol::BetKind& kind, int seatNo);

  const protocol::BetKind& kind() const { return kind_; }
  int seatNo() const { return mNo; }
  Amount amount() const { return amount_; }
  /// What a finger takes hold of. Hiding it hides the label too.
  engine::Sprite& chip() const { return chip_; }

  void setAmount(Amount amount);
  /// Sets the amount and shows it for a moment.
  void runChipsNumAction(Amount amount);
  /// Piles the winnings on top, and shows their sum with the stake for good.
  void grow();
  void flyTo(engine::Vec2 place, double seconds);
  /// As `flyTo`, and the stack is gone when it arrives.
  void leaveFor(engine::Vec2 place, double seconds);

private:
  void showLabel();
  void pileChip(int level);

  const protocol::BetKind& kind_;
  int mNo;
  engine::Sprite& chip_;
  engine::Node& numBack_;
  Amount amount_ = 0;
};

/// By area. The stacks themselves belong to the chip layer.
using Stacks = std::map<int, ChipsItem*>;

}  // namespace app::roulette
