// The calendar of seven daily sign-ins, with today's bonuses and the button that collects them.
#pragma once

#include "app/views/View.h"
#include "protocol/Daily.h"

namespace app {

class SingIn final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.SingIn";
  /// Today's reward has been collected. The close button reports nothing.
  static constexpr std::string_view kClosed = "SignClose";

  using View::View;

private:
  void onCreate() override;
  void updateView();
  void onEnter() override;
  void initNet();
  void collect();

  protocol::SignInInfo mSignInfo;
};

}  // namespace app
