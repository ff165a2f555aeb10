// Asks whether to sign out of the social network.
#pragma once

#include "app/views/View.h"

namespace app {

class FaceBookLogOut final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.FaceBookLogOut";

  using View::View;

private:
  void onCreate() override;
  void signOut();
};

}  // namespace app
