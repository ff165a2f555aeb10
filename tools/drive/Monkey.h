// Plays at random while the line misbehaves, to find whatever crashes the game or leaves a player stuck.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "drive/Line.h"
#include "engine/core/Geometry.h"
#include "platform/system/SeededRandom.h"

namespace drive {

class Driver;

class Monkey {
public:
  Monkey(Driver& game, std::uint64_t seed) : game_(game), random_(seed) {}
  ~Monkey();

  /// Plays for about this long, in bouts. After each the faults stop, and taps alone must lead back to an
  /// open lobby; if they do not, it throws.
  void play(double seconds);

private:
  void beginBout();
  void doSomething();
  bool playInEarnest();
  void stageASpin();
  void tapSomething();
  void dragSomething();
  void callTheHost();
  void pause(double seconds);
  void restartIfOver();
  void findTheLobby();
  engine::Vec2 anyWayOut();
  bool isInOpenLobby();
  const std::vector<int>& tiles();

  void meddle(Line::Fate& fate);
  void falsify(protocol::Json& reply);

  /// Of the widgets whose names begin so.
  std::vector<engine::Vec2> reachablePlaces(std::string_view prefix = {});
  engine::Vec2 anyPlace(const engine::Rect& area = engine::Rect::of(engine::kDesignSize));
  engine::Vec2 anyWidget();
  bool chance(int percent) { return random_.between(1, 100) <= percent; }
  template <class List>
  const auto& anyOf(const List& list) {
    return list[static_cast<std::size_t>(random_.between(0, static_cast<int>(std::size(list)) - 1))];
  }

  Driver& game_;
  platform::SeededRandom random_;
  int faultPercent_ = 0;
  int earnestPercent_ = 0;
  std::vector<int> tiles_;
};

}  // namespace drive
