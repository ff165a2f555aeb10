/*
 * Ties the login screen's parts together: entering starts the version check, whose callback leads
 * to SignIn::LoginCheck, and leaving stops it. The sign-in itself is left to SignIn, which is
 * handed the host's social name and the player's confirmation of a linked account.
 */
#include "app/views/login/LoginScene.h"

#include "app/MyApp.h"
#include "app/views/common/FaceBookCue.h"
#include "app/views/common/HostAnswers.h"

namespace app::login {

void LoginScene::onCreate() {
  bindHostEntryPoints();
  listen<engine::KeyReleased>([this](const auto& event) { onDebugKey(event.key); });
}

void LoginScene::onEnter() {
  View::onEnter();
  versionCheck_.start();
}

void LoginScene::onExit() {
  View::onExit();
  versionCheck_.stop();
}

void LoginScene::bindHostEntryPoints() {
  bindBackKey(getApp());
  bindSocialAccount(getApp());
  host().bind(entry::kSocialName,
              [&net = netData(), screen = engine::Handle(*this)](const std::string& name) {
                net.mName = name;
                // The binding can outlast the screen. SignIn sends its own account and password;
                // once the screen is gone, those in NetData are sent instead.
                if (screen) return screen->signIn_.sendLogin();
                net.sendLogin(net.mAccount, net.mPassword, net.mUID, net.mIMEI, net.mName);
              });
}

void LoginScene::onBoxEvent(const BoxEvent& event) {
  if (event.name == FaceBookCue::kConfirmed)
    signIn_.confirmLinkedAccount(static_cast<int>(event.argument.value_or(0)));
}

void LoginScene::onDebugKey(engine::Key key) {
  using engine::Key;
  if (key == Key::F || key == Key::D) netData().mUID = netData().uidTest;
  if (key == Key::D) signIn_.sendLogin();
  if (key == Key::T) versionCheck_.updateAtOnce();
}

}  // namespace app::login
