// The table picker of the roulette game in mGameID: three tables, each with its least and its largest bet.
#pragma once

#include <vector>

#include "app/views/View.h"
#include "protocol/LobbyGame.h"

namespace app::lobby {

class Roulettes final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.Roulettes";
  /// Below the prompt of a refused join.
  static constexpr int kZ = 99;

  using View::View;

private:
  void onCreate() override;
  void updateTextrue();
  void updateView(const std::vector<protocol::LobbyGame>& tables);
};

}  // namespace app::lobby
