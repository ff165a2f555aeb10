// Pyramid Quest's meter: the scatter jackpot between two bars that show how far the hunt for it has come.
#pragma once

#include "app/views/View.h"

namespace app::solt1 {

class JackpotGame1010 final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.jackpot.JackpotGame1010";
  static constexpr int kTag = 1010;

  using View::View;

  void runOverAction(double percent, Amount amount);

private:
  void onCreate() override;
};

}  // namespace app::solt1
