// Asks a slot room for its state, and goes on to the free-play screen or the tournament's.
#pragma once

#include "app/views/View.h"
#include "protocol/Slots.h"

namespace app::solt1 {

class LoadingScene final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.LoadingScene";

  using View::View;

private:
  void onCreate() override;
  void askRoom();
  void onInfo(const std::optional<protocol::slots::GetInfo::Reply>& reply);
};

}  // namespace app::solt1
