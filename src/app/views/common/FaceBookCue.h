// Asks whether to go on with a social account that is linked to another game account.
#pragma once

#include "app/views/View.h"

namespace app {

class FaceBookCue final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.FaceBookCue";
  /// Its argument is the state that the prompt was shown with.
  static constexpr std::string_view kConfirmed = "FaceBookCue";

  using View::View;

  /// 1 on the login screen, 2 in the lobby.
  void showState(int state);

private:
  void onCreate() override;
  void decline();

  int mState = 0;
};

}  // namespace app
