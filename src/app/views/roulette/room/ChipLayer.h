// The betting table of a room, and the layer above it on which the stacks of all seats stand.
#pragma once

#include <optional>

#include "app/views/roulette/room/RoomView.h"
#include "app/views/roulette/table/ChipsItem.h"
#include "app/views/roulette/table/TableItem.h"

namespace app::roulette {

class ChipLayer {
public:
  /// Of a stack between a seat and its area.
  static constexpr double kFlightTime = 0.3;

  explicit ChipLayer(RoomView& screen);

  TableItem& table() const { return mTable; }
  BetMap readBets(const std::vector<protocol::RouletteBet>& list) const;
  /// Where a node of the screen lies in this layer.
  engine::Vec2 placeOf(std::string_view node) const;

  /// Puts a stack on one of the table's areas; with a `start`, it flies there from that place.
  ChipsItem& createBet(Amount amount, int area, int seatNo, std::optional<engine::Vec2> start = {});
  void removeAllStacks() { layer_.removeAllChildren(); }

private:
  int zOf(int seatNo) const;
  engine::Vec2 scatter() const;

  RoomView& screen_;
  engine::Node& layer_;
  TableItem& mTable;
};

}  // namespace app::roulette
