// The login screen's sign-in panel: as a guest, with the stored account, or through the social network.
#pragma once

#include <optional>
#include <string>

#include "app/views/View.h"
#include "protocol/SignIn.h"

namespace app {
struct LoginRecord;
}

namespace app::login {

class SignIn {
public:
  explicit SignIn(View& screen);

  void setAuto(bool automatic) { mAuto = automatic; }
  /// Shows the panel, and a moment later goes on by itself if the stored record allows.
  void LoginCheck();
  void sendLogin();
  void confirmLinkedAccount(int state);

private:
  void readDeviceIds();
  std::optional<LoginRecord> takeStoredAccount();
  void decide();
  void onLoginButton();
  void takeDeviceAccount(const protocol::DeviceReply& reply);
  void onGuestAccount(const protocol::DeviceReply& reply);
  void onLogin(const protocol::LoginReply& reply);
  void loginGame(const protocol::LoginReply& reply);

  View& screen_;
  NetData& net_;
  /// The game account to sign in with, once one is known.
  std::optional<std::string> account;
  std::optional<std::string> password;
  bool mAuto = true;
};

}  // namespace app::login
