// The fixture of the daily bonuses' journeys, each of which is played with and without a phone's host.
#pragma once

#include "app/gex/ex.h"
#include "app/views/Screens.h"
#include "engine/Nodes.h"
#include "support/OnEitherHost.h"

namespace support {

class DailyTest : public OnEitherHost<> {
protected:
  using Texts = std::vector<std::string>;
  static constexpr double kDaySeconds = 24 * 60 * 60;

  /// Taps, and waits for the replies to whatever that sends.
  void tap(std::string_view path) {
    game.tap(path);
    game.wait(0.25);
  }

  /// The counter has reached `count`, and only a phone has sent the events that are expected of it.
  void expectUses(std::string_view name, int count) {
    EXPECT_EQ(game.app().config().counter(name), count);
    Texts expected;
    for (int use = 1; onPhone() && use <= count; ++use) expected.push_back(std::to_string(use));
    EXPECT_EQ(eventValues(name), expected);
  }

  Texts eventValues(std::string_view event) {
    Texts values;
    for (const auto& entry : game.transcript().entries())
      if (entry.name == "setFlurryMsg" && entry.args.at(0) == event) values.push_back(entry.args.at(1));
    return values;
  }

  /// Both the server and the lobby's label come to this.
  void expectChips(app::Amount chips) {
    EXPECT_EQ(serverPlayer().chips, chips);
    const std::string text = app::ex::getMoneyStr1(chips);
    game.until([&] { return game.text("chipsTxt") == text; }, "the lobby to show " + text, 6);
  }
};

}  // namespace support
