// Says that a tournament's time is up. Its one way out leaves the room for the lobby.
#pragma once

#include <functional>

#include "app/views/View.h"

namespace app {

class MatchOverBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.roulette.MatchOverBox";

  /// Each kind of room has an exit order of its own.
  MatchOverBox(const Origin& origin, std::function<void()> sendExitGame)
      : View(origin), sendExitGame_(std::move(sendExitGame)) {}

private:
  void onCreate() override;

  std::function<void()> sendExitGame_;
};

}  // namespace app
