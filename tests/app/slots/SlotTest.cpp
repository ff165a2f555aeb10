/*
 * Supplies the steps shared by the slot tests: entering a room, staging and running a spin,
 * waiting for a stage of the round or a poll, and finding reel cells and sounds. enterRoom() comes
 * first, since staging reads the account and the game from the room.
 */
#include "app/slots/SlotTest.h"

#include <fmt/format.h>

#include "app/views/Screens.h"
#include "server/players/GameCatalog.h"

namespace app::solt1 {
namespace {

/// Levels are far apart there, whatever the game list asks for.
constexpr int kSettledLevel = 20;

}  // namespace

void SlotTest::enterRoom(int gameId) {
  enterLobby();
  // The level is raised before joining, so that the chosen game is open to the player.
  editPlayer([](server::Player& player) {
    player.level = std::max(
        kSettledLevel, server::levelOpeningEveryGame(server::GameCatalog::load("res/server/games.json")));
  });
  joinGame(gameId, screen::kSlots);
  game.wait(1.1);
  // Clears what entering recorded; later counts start in the room.
  forget();
}

void SlotTest::stage(Outcome outcome) {
  server::slots::stageSpin(game.server(), netData().mAccount, room().mGameID, outcome);
}

void SlotTest::spin(Outcome outcome) {
  stage(outcome);
  game.tap("spinBtn");
  // A failed ASSERT leaves this function only; the calling test goes on.
  ASSERT_TRUE(round().isRolling());
  untilStopped();
}

void SlotTest::expectRattleToTheLastStop(std::string_view rattle, std::string_view lastStop) {
  // Started again, a loop would jump off its seam.
  const std::vector<Span> spans = looped(rattle);
  ASSERT_EQ(spans.size(), 1U) << rattle << " started again";
  EXPECT_DOUBLE_EQ(spans.front().to, lastHeard(lastStop));
}

void SlotTest::untilStopped() {
  game.until([this] { return !round().isRolling(); }, "the reels' stop");
}

void SlotTest::untilIdle() {
  game.until([this] { return isIdle(); }, "the round's end");
}

void SlotTest::untilPolled() {
  const std::size_t before = sent("getBetRateInfo");
  game.until([&] { return sent("getBetRateInfo") > before; }, "the next poll");
  // The count rises when the request goes out; this leaves time for its reply to be handled.
  game.wait(0.05);
}

void SlotTest::holdSpinButton() {
  game.press(game.reach("spinBtn"));
  game.wait(1.1);
  game.release();
}

const ReelCell& SlotTest::cell(int row, int reel) {
  const auto& roller = dynamic_cast<RollerItem&>(game.node(fmt::format("rollPos{}/@0", reel + 1)));
  // Row 0 is the second cell, as the first lies above the visible column.
  return roller.cells().at(static_cast<std::size_t>(row) + 1);
}

engine::Node& SlotTest::inCell(int row, int reel, std::string_view name) {
  // Names count from 1: row 2 of reel 0 is rollPos1/items/@3.
  return game.node(fmt::format("rollPos{}/items/@{}/{}", reel + 1, row + 1, name));
}

long SlotTest::heard(std::string_view file) {
  return std::ranges::count(sounds(), file);
}

}  // namespace app::solt1
