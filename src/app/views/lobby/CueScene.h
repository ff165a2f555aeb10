// Where a player lands whom the slot room has put out: the kick dialog on an empty background.
#pragma once

#include "app/views/View.h"

namespace app::lobby {

class CueScene final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.CueScene";

  using View::View;

  void onBoxEvent(const BoxEvent& event) override;

private:
  void onCreate() override;
};

}  // namespace app::lobby
