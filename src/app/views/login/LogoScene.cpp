/*
 * Waits one and a half seconds, then runs the login screen without any input.
 */
#include "app/views/login/LogoScene.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"

namespace app::login {
namespace {

constexpr double kShownSeconds = 1.5;

}  // namespace

void LogoScene::onCreate() {
  after(kShownSeconds, [this] { getApp().run(screen::kLogin); });
}

}  // namespace app::login
