// The fixture of journeys on the slot screen.
#pragma once

#include <nlohmann/json.hpp>

#include "app/views/solt1/MainScene.h"
#include "server/slots/Staging.h"
#include "support/GameTest.h"

namespace app::solt1 {

using server::slots::Outcome;

class SlotTest : public support::GameTest {
protected:
  using State = SpinRound::State;

  explicit SlotTest(drive::Options options = {}) : GameTest(std::move(options)) {}

  /// With a level that opens every game and is far from the next.
  void enterRoom(int gameId = game::kLuckySevens);

  void stage(Outcome outcome);
  /// Spins by hand until the fifth reel has stopped.
  void spin(Outcome outcome);
  void untilStopped();
  void untilIdle();
  void untilPolled();
  /// Keeps the spin button down until auto spin is on.
  void holdSpinButton();

  NetData& room() { return game.app().shared<NetData>(); }
  const SlotTheme& theme() { return shownTheme(game.app().config(), room().mGameID); }
  const SpinRound& round() { return dynamic_cast<MainScene&>(*game.app().runningView()).round(); }
  bool isIdle() { return round().state() == State::Idle && !round().isRolling(); }
  /// At bet rate 1.
  Amount stake() { return room().mGameBase.chips * room().mGameBase.lines; }
  const ReelCell& cell(int row, int reel);
  /// The node of that name in a cell.
  engine::Node& inCell(int row, int reel, std::string_view name);
  long heard(std::string_view file);
  /// The rattle sounded as one loop from its start until the fifth reel's stop, and stopped there.
  void expectRattleToTheLastStop(std::string_view rattle, std::string_view lastStop);

  /// Changes the next good reply to an order.
  template <class Order>
  void rewriteNext(std::function<void(typename Order::Reply&)> change) {
    game.line().meddle([change](std::string_view order, drive::Line::Fate& fate) mutable {
      if (order != Order::kName || !change) return;
      fate.falsify = [once = std::exchange(change, nullptr)](protocol::Json& json) {
        rewrite<Order>(json, once);
      };
    });
  }

private:
  template <class Order>
  static void rewrite(protocol::Json& json, const std::function<void(typename Order::Reply&)>& change) {
    auto reply = protocol::fromJsonText<typename Order::Reply>(json.dump()).value();
    change(reply);
    json = protocol::Json::parse(protocol::toJsonText(reply));
  }
};

}  // namespace app::solt1
