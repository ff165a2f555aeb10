/*
 * Turns points on the table into bet areas and pockets by way of node names: "fous_" plus an id
 * for an area, "pos_" plus a number for a pocket's light. fousOn and fousOver both search through
 * findFousInfo, which leaves its finding in mFousID and mFousNums.
 */
#include "app/views/roulette/table/TableItem.h"

#include <charconv>

#include <fmt/format.h>

#include "app/datas/Config.h"
#include "app/gex/ex.h"

namespace app::roulette {
namespace {

constexpr std::string_view kAreaPrefix = "fous_";

int idOf(const engine::Node& area) {
  // "fous_12" gives 12. A name shorter than the prefix would make substr throw, so the children of
  // fousBack must all carry it.
  const std::string_view digits = std::string_view(area.name()).substr(kAreaPrefix.size());
  int id = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), id);
  return id;
}

}  // namespace

void TableItem::onCreate() {
  light({});
}

Amount TableItem::getTotalBetNum() const {
  Amount total = 0;
  for (const auto& [area, amount] : mFousIDs) total += amount;
  return total;
}

void TableItem::fousOn(engine::Vec2 point) {
  findFousInfo(point);
  light(mFousNums);
}

void TableItem::findFousInfo(engine::Vec2 point) {
  // Cleared first, so that a miss or an id unknown to the config leaves nothing found.
  mFousID.reset();
  mFousNums.clear();
  const auto& areas = node("fousBack").children();
  const auto hit =
      std::ranges::find_if(areas, [&](const auto& area) { return area->containsWorldPoint(point); });
  if (hit == areas.end()) return;
  if (const auto* kind = config().getDataFromID<protocol::BetKind>(idOf(**hit))) {
    mFousID = kind->id;
    mFousNums = kind->num_ints;
  }
}

bool TableItem::fousOver(engine::Vec2 point) {
  findFousInfo(point);
  // Just the lights go out; the finding stays for the caller to read.
  light({});
  return mFousID.has_value();
}

engine::Vec2 TableItem::centerOf(int area) const {
  const engine::Node& box = node(fmt::format("{}{}", kAreaPrefix, area));
  // Corrects for the anchor: a box of 80 by 40 at (100, 100), anchored at its lower left, has its
  // centre at (140, 120).
  return box.position() + box.size().corner() * (engine::kAnchorCenter - box.anchor());
}

engine::Node& TableItem::markWinner(int pocket) {
  // The zeros have markers of their own. The other pockets share one, which is moved to the
  // number.
  const bool isZero = pocket == 0 || pocket == protocol::kDoubleZero;
  engine::Node& marker = node(isZero ? fmt::format("winNode{}", pocket) : "winNode");
  if (!isZero) marker.setPosition(ex::convertTo(mark(pocket), *marker.parent()));
  marker.show();
  return marker;
}

engine::Node& TableItem::mark(int pocket) const {
  return node(fmt::format("pos_{}", pocket));
}

void TableItem::light(const std::vector<int>& pockets) {
  // Goes through all pockets, so that lights from the last area go out too.
  for (int pocket = 0; pocket < protocol::kPocketCount; ++pocket) {
    mark(pocket).setVisible(ex::hasMapData(pockets, pocket));
  }
}

}  // namespace app::roulette
