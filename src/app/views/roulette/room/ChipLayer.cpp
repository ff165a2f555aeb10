#include "app/views/roulette/room/ChipLayer.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "engine/ports/System.h"

namespace app::roulette {
namespace {

constexpr int kOwnZ = 100;
constexpr int kZPerSeat = 10;
/// Stacks stand up to this far off their area's centre, so that several on one area can be told apart.
constexpr int kScatter = 5;

}  // namespace

ChipLayer::ChipLayer(RoomView& screen)
    : screen_(screen),
      layer_(screen.node("chipsBack")),
      mTable(screen.node("tableNode").addChild(View::create<TableItem>({screen.getApp()}))) {}

BetMap ChipLayer::readBets(const std::vector<protocol::RouletteBet>& list) const {
  return toBetMap(list, screen_.config().table<protocol::BetKind>());
}

engine::Vec2 ChipLayer::placeOf(std::string_view node) const {
  return ex::convertTo(screen_.node(node), layer_);
}

ChipsItem& ChipLayer::createBet(Amount amount, int area, int seatNo, std::optional<engine::Vec2> start) {
  const auto& kind = *screen_.config().getDataFromID<protocol::BetKind>(area);
  auto& stack = layer_.addChild(screen_.createOwned<ChipsItem>(kind, seatNo), zOf(seatNo) + kind.zorder);
  stack.setAmount(amount);

  // The layer's origin lies on that of the table's areas, so their coordinates serve here unchanged.
  const engine::Vec2 place = mTable.centerOf(area) + scatter();
  stack.setPosition(start.value_or(place));
  if (start) stack.flyTo(place, kFlightTime);
  return stack;
}

int ChipLayer::zOf(int seatNo) const {
  return seatNo == screen_.room().mSeatNo ? kOwnZ : kZPerSeat * (seatNo + 1);
}

engine::Vec2 ChipLayer::scatter() const {
  engine::Random& random = screen_.getApp().ports().random;
  const auto offset = [&random] { return static_cast<float>(random.between(-kScatter, kScatter)); };
  return {offset(), offset()};
}

}  // namespace app::roulette
