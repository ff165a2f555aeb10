// Shown for a moment after an asset update, before the login screen starts over.
#pragma once

#include "app/views/View.h"

namespace app::login {

class LogoScene final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.LogoScene";

  using View::View;

private:
  void onCreate() override;
};

}  // namespace app::login
