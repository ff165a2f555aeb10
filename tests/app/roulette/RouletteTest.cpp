/*
 * Turns the steps of a roulette journey into calls that read the live scene. Nodes are looked up
 * anew each time, so nothing here goes stale when the table is rebuilt between rounds. Areas are
 * given by id, and places come back in screen coordinates, ready for the finger.
 */
#include "app/roulette/RouletteTest.h"

#include <fmt/format.h>

#include "app/views/Screens.h"
#include "engine/widgets/Sprite.h"

namespace app::roulette {

void RouletteTest::enterRoom(Game which) {
  enterLobby();
  // Set before the tile is tapped, so that the room's very first answer already holds the offer
  // back.
  game.line().always("getRouletteInfo", R"({"ispush": 2})");
  script(which == Game::FreePlay ? "tap #1014/itemBack" : "tap rightPageBtn\nwait 1\ntap #1015/itemBack");
  game.untilScreen(which == Game::FreePlay ? screen::kRoulette : screen::kRouletteMatch);
  untilState(RoundState::Betting);
}

RoomScene& RouletteTest::scene() {
  // Throws std::bad_cast if another screen is running, so enterRoom comes first.
  return dynamic_cast<RoomScene&>(*game.app().runningView());
}

TableItem& RouletteTest::table() {
  return dynamic_cast<TableItem&>(*scene().node("tableNode").children().front());
}

void RouletteTest::untilState(RoundState state) {
  game.until([&] { return scene().state() == state; },
             fmt::format("round state {}", static_cast<int>(state)));
}

engine::Vec2 RouletteTest::centerOf(int area) {
  return table().node("fousBack").toWorld(table().centerOf(area));
}

void RouletteTest::bet(int button, int area) {
  game.drag(game.reach(fmt::format("chipsBtn{}", button)), fingerFor(area));
}

std::vector<ChipsItem*> RouletteTest::stacks(int seatNo) {
  std::vector<ChipsItem*> found;
  for (const auto& child : scene().node("chipsBack").children()) {
    auto& stack = dynamic_cast<ChipsItem&>(*child);
    if (stack.seatNo() == seatNo) found.push_back(&stack);
  }
  return found;
}

engine::Vec2 RouletteTest::placeOfStack(int area) {
  for (const ChipsItem* stack : stacks(room().mSeatNo)) {
    // The first stack found on the area is taken; the origin of its node is its place.
    if (stack->kind().id == area) return stack->toWorld({});
  }
  throw std::runtime_error(fmt::format("the player has no stack on {}", area));
}

BetMap RouletteTest::stacksOf(int seatNo) {
  BetMap shown;
  // Adds up, because several stacks of one seat may lie on the same area for a while.
  for (const ChipsItem* stack : stacks(seatNo)) shown[stack->kind().id] += stack->amount();
  return shown;
}

std::vector<int> RouletteTest::litNumbers() {
  std::vector<int> lit;
  for (int pocket = 0; pocket < protocol::kPocketCount; ++pocket) {
    if (table().node(fmt::format("pos_{}", pocket)).isVisible()) lit.push_back(pocket);
  }
  return lit;
}

void RouletteTest::rigResult(int pocket) {
  game.line().patch("getResult", fmt::format(R"({{"result": {{"resultNum": {}}}}})", pocket));
}

void RouletteTest::finishRound() {
  game.tap("readyBtn");
  // Returns when the room waits for the next round, not when betting opens again; callers wait for
  // that themselves.
  untilState(RoundState::Waiting);
  closeLevelUp();
}

void RouletteTest::closeLevelUp() {
  // Does nothing if no box is open.
  if (engine::Node* box = game.find("LevelUpBox")) box->removeFromParent();
}

}  // namespace app::roulette
