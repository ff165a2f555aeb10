/*
 * Ties the screen names to their classes, so that a screen can be run by name without its header.
 * registerScreens() has to run before the first of these names is used.
 */
#include "app/views/Screens.h"

#include "app/views/lobby/CueScene.h"
#include "app/views/lobby/MainScene.h"
#include "app/views/login/LoadingScene.h"
#include "app/views/login/LoginScene.h"
#include "app/views/login/LogoScene.h"
#include "app/views/roulette/LoadingScene.h"
#include "app/views/roulette/MainScene.h"
#include "app/views/roulette/MatchScene.h"
#include "app/views/solt1/LoadingScene.h"
#include "app/views/solt1/MainScene.h"
#include "app/views/solt1/match/MatchScene.h"
#include "packages/mvc/AppBase.h"

namespace app {
namespace {

// The prefix completes the short name: "solt1.MainScene" is registered as
// "app.views.solt1.MainScene".
template <class Screen>
void add(mvc::AppBase& app, std::string_view name) {
  app.registerView<Screen>(std::string("app.views.").append(name));
}

}  // namespace

// Several classes share a name across namespaces, such as the three called MainScene; the "solt1."
// and "roulette." parts of the constants keep their entries apart.
void registerScreens(mvc::AppBase& app) {
  add<login::LoginScene>(app, screen::kLogin);
  add<login::LogoScene>(app, screen::kLogo);
  add<login::LoadingScene>(app, screen::kEntry);
  add<lobby::MainScene>(app, screen::kLobby);
  add<lobby::CueScene>(app, screen::kKickedOut);
  add<solt1::LoadingScene>(app, screen::kSlotLoading);
  add<solt1::MainScene>(app, screen::kSlots);
  add<solt1::MatchScene>(app, screen::kSlotMatch);
  add<roulette::LoadingScene>(app, screen::kRouletteLoading);
  add<roulette::MainScene>(app, screen::kRoulette);
  add<roulette::MatchScene>(app, screen::kRouletteMatch);
}

}  // namespace app
