// Advises a visit to the fan page, which the player may pay, decline or put off.
#pragma once

#include "app/views/View.h"
#include "protocol/Social.h"

namespace app {

class PushAdvice final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.PushAdvice";
  /// The visit has been credited. The two other answers report nothing.
  static constexpr std::string_view kClosed = "PushAdviceClose";

  using View::View;

private:
  void onCreate() override;
  void onEnter() override;
  void updateView();
  void initNet();
  void dismiss(protocol::AdviceAnswer answer);
  void visitFanPage();

  protocol::SocialRewardInfo mfacebookInfo;
};

}  // namespace app
