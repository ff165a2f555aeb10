// The login screen's version check, and the asset update that it may lead to.
#pragma once

#include <functional>
#include <memory>

#include "app/views/View.h"
#include "engine/ports/AssetStore.h"
#include "protocol/SignIn.h"

namespace app::login {

class VersionCheck {
public:
  /// `passed` is called when the assets are known to be current.
  VersionCheck(View& screen, std::function<void()> passed);

  void start();
  /// Ends an update that is under way.
  void stop() { updater_.reset(); }
  /// Whatever the version check has said.
  void updateAtOnce();

private:
  void ask();
  void askAgainSoon();
  void onVersion(const std::optional<protocol::CheckVersion::Reply>& reply);
  void hotUpdateVer();
  void onUpdateEvent(const engine::UpdateEvent& event);
  void restartWatchdog();
  void finishUpdate();
  /// `why` tells what was wrong with the manifest, where that is known.
  void giveUp(std::string_view consoleLine, std::string_view why = {});
  void downloadError();

  View& screen_;
  std::function<void()> passed_;
  std::unique_ptr<engine::AssetUpdater> updater_;
  engine::TaskHandle nextQuestion_;
  engine::TaskHandle watchdog_;
  /// Once a file has failed, any long silence of the updater brings the retry panel.
  bool sawUpdateError_ = false;
};

}  // namespace app::login
