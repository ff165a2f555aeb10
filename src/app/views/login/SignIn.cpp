/*
 * Finds an account, logs it in and hands over to the entry screen. The account comes from the
 * stored record or from the server's answer to a check or a guest request, and is kept in the
 * fields that sendLogin sends together with the social id. LoginCheck sets this going, and a
 * successful login ends in loginGame, which stores the result and changes the screen.
 */
#include "app/views/login/SignIn.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "app/views/common/FaceBookCue.h"
#include "app/views/common/TipsBox.h"

namespace app::login {
namespace {

constexpr double kDecisionDelay = 0.1;

}  // namespace

SignIn::SignIn(View& screen) : screen_(screen), net_(screen.netData()) {
  readDeviceIds();
  screen.onClick("loginBtn", [this] { onLoginButton(); });
  screen.onClick("touristBtn", [this] { net_.sendTourist(net_.mIMEI); });
  screen.onReply<protocol::Check>([this](const auto& reply) { takeDeviceAccount(reply); });
  screen.onReply<protocol::Tourist>([this](const auto& reply) { onGuestAccount(reply); });
  screen.onReply<protocol::Login>([this](const auto& reply) { onLogin(reply); });
  screen.onReply<protocol::LoginEx>([this](const auto& reply) { loginGame(reply); });
}

void SignIn::readDeviceIds() {
  HostBridge& host = screen_.host();
  if (!host.isPhone()) return;
  // An id that the host cannot give leaves the one already in NetData.
  net_.mIMEI = host.getIMEI().value_or(net_.mIMEI);
  net_.mUID = host.getUID().value_or(net_.mUID);
  if (!net_.mUID.empty()) screen_.node("facebookshow").hide();
}

void SignIn::LoginCheck() {
  screen_.node("login").show();
  screen_.node("updateing").hide();
  screen_.after(kDecisionDelay, [this] { decide(); });
}

// Also copies the account and password into the fields that sendLogin uses; without a record they
// keep what they held.
std::optional<LoginRecord> SignIn::takeStoredAccount() {
  auto record = screen_.config().readRes<LoginRecord>();
  if (record) {
    account = record->account;
    password = record->password;
  }
  return record;
}

// Only a social account that is still the one on the device signs in by itself; a guest waits for a button.
void SignIn::decide() {
  const auto record = takeStoredAccount();
  // A record counts only for the social id now in mUID: one saved for A is passed over when the
  // device reports B, and the server is asked for the device's account. A record without any uid
  // differs even from an empty mUID.
  if (!record || record->uid != net_.mUID) return net_.sendCheck(net_.mIMEI);
  if (mAuto && !net_.mUID.empty() && !record->account.empty()) return sendLogin();
  // A complete record that may not sign in by itself sends nothing, and the screen waits for a
  // button.
  if (record->account.empty() || record->password.empty()) net_.sendCheck(net_.mIMEI);
}

void SignIn::onLoginButton() {
  if (screen_.host().isPhone()) return screen_.host().LoginFaceBooK();
  takeStoredAccount();
  net_.mUID = net_.uidTest;
  sendLogin();
}

void SignIn::sendLogin() {
  net_.sendLogin(account, password, net_.mUID, net_.mIMEI, net_.mName);
}

void SignIn::confirmLinkedAccount(int state) {
  net_.sendLoginEX(account, password, net_.mUID, net_.mIMEI, state);
}

// Keeps the account both in the fields, for sendLogin, and in NetData. It does not log in by
// itself: after a check the player still has to press a button, while onGuestAccount goes on to
// send the login.
void SignIn::takeDeviceAccount(const protocol::DeviceReply& reply) {
  account = net_.mAccount = reply.account;
  password = net_.mPassword = reply.password;
  net_.mIMEI = reply.imei;
}

void SignIn::onGuestAccount(const protocol::DeviceReply& reply) {
  takeDeviceAccount(reply);
  if (!reply.account.empty()) sendLogin();
}

void SignIn::onLogin(const protocol::LoginReply& reply) {
  if (reply.state == protocol::LoginState::SignedIn) loginGame(reply);
  // The player's consent comes back through confirmLinkedAccount, and the answer to that goes
  // straight to loginGame.
  if (reply.state == protocol::LoginState::LinkedElsewhere)
    screen_.open<FaceBookCue>().showState(static_cast<int>(reply.state));
}

void SignIn::loginGame(const protocol::LoginReply& reply) {
  // Without a lobby server the sign-in has failed, whatever its flag says. An entry without an address
  // counts as none: the entry order would go nowhere and its failure would be lost with the screen.
  if (reply.serve.empty() || reply.serve.front().url.empty())
    return screen_.open<TipsBox>(TipsBox::kZ).setTips("network error!");

  // All of this is stored before the screen changes. The saved record is what takeStoredAccount
  // finds next time, and its uid is what decide compares with the device's.
  net_.mAccount = reply.account;
  net_.mPassword = reply.password;
  net_.mUID = reply.uid;
  screen_.config().saveRes(LoginRecord{reply.account, reply.password, reply.uid});
  net_.mLobbyUrl = reply.serve.front().url;
  screen_.getApp().run(screen::kEntry);
}

}  // namespace app::login
