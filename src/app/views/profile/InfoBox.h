// The player's own profile, where the avatar and the name can be changed.
#pragma once

#include "app/views/profile/ProfilePanel.h"

namespace app {

class InfoBox final : public ProfilePanel {
public:
  /// The avatar has changed.
  static constexpr std::string_view kUpdated = "InfoBoxUpdate";

  explicit InfoBox(const Origin& origin);

private:
  void onCreate() override;
  void updateView() override;
  void buildAvatarPicker();
  void bindAvatarPicker();
  void bindNameEditor();
  /// False when the reply has no record to take.
  bool takePlayer(const std::optional<protocol::UserInfo>& info);

  bool pickerBuilt_ = false;
};

}  // namespace app
