// The fixture of journeys at a roulette table.
#pragma once

#include "app/views/roulette/room/RoomScene.h"
#include "support/GameTest.h"

namespace app::roulette {

class RouletteTest : public support::GameTest {
protected:
  enum class Game { FreePlay, Tournament };

  explicit RouletteTest(std::uint64_t seed = 1, std::filesystem::path dataDir = {})
      : GameTest({.seed = seed, .dataDir = std::move(dataDir)}) {}

  /// Signs in, taps the game's tile and waits until bets are taken. No offer interrupts.
  void enterRoom(Game which = Game::FreePlay);

  RoomScene& scene();
  NetData& room() { return game.app().shared<NetData>(); }
  TableItem& table();
  void untilState(RoundState state);

  /// The middle of a bet area on the screen.
  engine::Vec2 centerOf(int area);
  /// Where the finger must be for the carried chip to be there.
  engine::Vec2 fingerFor(int area) { return centerOf(area) - engine::Vec2{0, 100}; }
  /// Drags from chip button 1, 2 or 3.
  void bet(int button, int area);
  std::vector<ChipsItem*> stacks(int seatNo);
  engine::Vec2 placeOfStack(int area);
  /// The stacks that stand on the table for a seat.
  BetMap stacksOf(int seatNo);
  BetMap ownStacks() { return stacksOf(room().mSeatNo); }
  /// The highlighted numbers.
  std::vector<int> litNumbers();

  /// Has the next result name this pocket.
  void rigResult(int pocket);
  /// Declares ready and watches the round to its end.
  void finishRound();
  void closeLevelUp();
};

}  // namespace app::roulette
