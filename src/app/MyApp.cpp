#include "app/MyApp.h"

#include "app/views/Screens.h"
#include "engine/core/Log.h"

namespace app {
namespace {

constexpr std::string_view kMusicSwitch = "music";
constexpr std::string_view kSoundSwitch = "sound";

}  // namespace

MyApp::MyApp(const Ports& ports, Settings settings)
    : AppBase(ports.renderer, ports.assets),
      ports_(ports),
      settings_(std::move(settings)),
      audio_(ports.mixer, stage().assets()),
      config_(stage().assets(), ports.store, ports.credentials),
      http_(ports.http, stage().events(), settings_.mLoginUrl, settings_.mUpdateUrl),
      host_(ports.host),
      netData_(*this) {
  onCreate();
}

// The views use this object's members to the last, so they go first.
MyApp::~MyApp() {
  stage().clear();
}

void MyApp::onCreate() {
  ports_.random.seed(static_cast<std::uint64_t>(ports_.clock.millisecondsSinceEpoch() / 1000));
  applySoundSwitches();
  netData_.initNetEvt();
  registerScreens(*this);
  stage().brokenLayouts().listen([this](const engine::LayoutError& error) { onBrokenLayout(error); });
}

void MyApp::start() {
  run(screen::kLogin);
}

void MyApp::frame(double seconds) {
  // A screen that a tap has just made may have sent orders, and hears replies only once it is on stage.
  if (!stage().nextScene()) http_.poll();
  host_.update(seconds);
  stage().step(seconds);
}

void MyApp::toggleSound() {
  for (const std::string_view key : {kMusicSwitch, kSoundSwitch})
    ports_.store.setBool(key, !ports_.store.getBool(key, true));
  applySoundSwitches();
}

void MyApp::applySoundSwitches() {
  audio_.setMusicOpen(ports_.store.getBool(kMusicSwitch, true));
  audio_.setEffectOpen(ports_.store.getBool(kSoundSwitch, true));
}

// The update may have been set aside for the next start already, by a box of it.
std::optional<std::string> MyApp::screenInstead(std::string_view name, const std::exception& failure) {
  if (!stage().assets().usesUpdate()) return std::nullopt;
  ports_.assets.setAsideUpdate();
  engine::log(
      "The asset update is set aside and the installed assets are used, as {} could not be built "
      "from it: {}",
      name, failure.what());
  takeUpdatedAssets();
  return std::string(screen::kLogin);
}

void MyApp::onBrokenLayout(const engine::LayoutError& error) {
  if (error.layout.empty() || !stage().assets().isFromUpdate(error.layout)) return;
  if (!ports_.assets.setAsideUpdate()) return;
  engine::log("The asset update is set aside from the next start, as {} could not be built from it",
              error.layout);
}

void MyApp::takeUpdatedAssets() {
  stage().assets().reload();
  config_.forgetTables();
  netData_.reset();
}

}  // namespace app
