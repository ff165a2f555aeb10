// Asks a roulette room for its state, once, and opens the free-play room or the tournament.
#pragma once

#include "app/views/View.h"
#include "protocol/Roulette.h"

namespace app::roulette {

class LoadingScene final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.LoadingScene";

  using View::View;

private:
  void onCreate() override;
  void enterRoom(const protocol::roulette::GetInfo::Reply& reply);
};

}  // namespace app::roulette
