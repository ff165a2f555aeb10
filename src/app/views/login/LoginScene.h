// The first screen of every run, and where every lost sign-in returns: the version check, then the sign-in.
#pragma once

#include "app/views/View.h"
#include "app/views/login/SignIn.h"
#include "app/views/login/VersionCheck.h"

namespace app::login {

class LoginScene final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.LoginScene";

  using View::View;

  /// Whether a stored social account signs in without being asked.
  void setAuto(bool automatic) { signIn_.setAuto(automatic); }
  void onBoxEvent(const BoxEvent& event) override;

private:
  void onCreate() override;
  void onEnter() override;
  void onExit() override;
  void bindHostEntryPoints();
  void onDebugKey(engine::Key key);

  SignIn signIn_{*this};
  VersionCheck versionCheck_{*this, [this] { signIn_.LoginCheck(); }};
};

}  // namespace app::login
