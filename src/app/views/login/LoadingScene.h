// Enters the lobby server, after a sign-in and on every return from a slot room.
#pragma once

#include "app/views/View.h"
#include "protocol/Lobby.h"

namespace app::login {

class LoadingScene final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.LoadingScene";

  using View::View;

private:
  void onCreate() override;
  void onEntry(const std::optional<protocol::Entry::Reply>& reply);
  void takeSignedInState(const protocol::Entry::Reply& reply);
};

}  // namespace app::login
