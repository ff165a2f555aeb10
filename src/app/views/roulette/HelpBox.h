// The rules of roulette, on two pages to swipe between.
#pragma once

#include "app/views/View.h"

namespace app::roulette {

class HelpBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.roulette.HelpBox";

  using View::View;

private:
  void onCreate() override;
  void showIndex(int index);
};

}  // namespace app::roulette
