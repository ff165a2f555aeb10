// The rewards for visiting the game's fan page and for sharing the game.
#pragma once

#include <optional>

#include "app/views/View.h"
#include "protocol/Social.h"

namespace app {

class FaceBook final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.FaceBook";
  static constexpr std::string_view kClosed = "FaceBookClose";

  using View::View;

private:
  void onCreate() override;
  void onEnter() override;
  void initNet();
  void takeOffer(const protocol::SocialRewardInfo& offer);
  void updateView(const protocol::SocialRewardInfo& offer);
  void countDown(double seconds);

  void visitFanPage();
  void playFanPageSound();
  void share();

  std::optional<protocol::SocialRewardInfo> mfacebookInfo;
  /// The button that was pressed last.
  std::optional<protocol::SocialReward> mOnclick;
};

}  // namespace app
