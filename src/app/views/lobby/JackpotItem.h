// The glittering plate on which a tile shows its game's jackpot.
#pragma once

#include "app/views/View.h"

namespace app::lobby {

class JackpotItem final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.JackpotItem";

  using View::View;

private:
  void onCreate() override;
};

}  // namespace app::lobby
