// The rounds are used up and the clock is not: the player may pay to play on, or leave. The room behind it
// hears the reply, and the box stays until the screen is replaced.
#pragma once

#include "app/views/View.h"

namespace app::roulette {

class MatchTipsBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.roulette.MatchTipsBox";

  using View::View;

private:
  void onCreate() override;
  void showCost();
};

}  // namespace app::roulette
