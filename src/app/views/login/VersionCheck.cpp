/*
 * Asks the server whether the local assets are current, and by the answer calls passed_, offers an
 * asset update or points to a new package. start() has to come first, as it makes the updater that
 * both the question and the update use. The updater is polled on each frame, and what it reports
 * runs through onUpdateEvent, which ends in passed_, in a restart at the logo screen or in the
 * retry panel. Two timers work beside it: one repeats the question, the other notices when a
 * failed update has gone quiet.
 */
#include "app/views/login/VersionCheck.h"

#include <cmath>

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "engine/core/Log.h"
#include "engine/widgets/LoadingBar.h"

namespace app::login {
namespace {

using protocol::VersionState;

constexpr double kAskAgainSeconds = 3;
constexpr double kWatchdogSeconds = 5;

}  // namespace

VersionCheck::VersionCheck(View& screen, std::function<void()> passed)
    : screen_(screen), passed_(std::move(passed)) {
  MyApp& app = screen.getApp();
  screen.onClick("noBtn", [&app] { app.end(); });
  screen.onClick("packageBtn", [&app] { app.ports().browser.open(app.settings().mStorePageUrl); });
  screen.onClick("againBtn", [this] { hotUpdateVer(); });
  screen.onClick("updateBtn", [this] {
    screen_.node("updateLayout").hide();
    hotUpdateVer();
  });
  screen.onOutcome<protocol::CheckVersion>([this](const auto& reply) { onVersion(reply); });
  // The updater checks what it has fetched on other threads, and tells of it as the frames go by.
  screen.everyFrame([this](double /*seconds*/) {
    // There is no updater before start() nor after stop(), while the frames go on.
    if (updater_) updater_->poll();
  });
}

void VersionCheck::start() {
  updater_ = screen_.getApp().ports().assets.createUpdater();
  engine::log("_VERSION=={}", updater_->localVersion());
  ask();
}

void VersionCheck::ask() {
  screen_.netData().sendcheckVersion(updater_->localVersion());
}

void VersionCheck::askAgainSoon() {
  // A question still waiting is dropped first, so two unhelpful answers in a row lead to one new
  // question, not two.
  nextQuestion_.stop();
  nextQuestion_ = screen_.after(kAskAgainSeconds, [this] { ask(); });
}

// The state counts whatever the reply's flag says.
void VersionCheck::onVersion(const std::optional<protocol::CheckVersion::Reply>& reply) {
  if (!reply) {
    screen_.sprite("hotupdateSp").setPicture("login_no_server.png");
    return askAgainSoon();
  }
  screen_.node("hotupdateSp").hide();
  switch (reply->state) {
    case VersionState::Current: return passed_();
    case VersionState::AssetUpdate: return screen_.node("updateLayout").show();
    case VersionState::NewPackage: return screen_.node("updatePackage").show();
    // A state that is none of the three is treated like silence: the question is put again after
    // three seconds.
    default: return askAgainSoon();
  }
}

void VersionCheck::updateAtOnce() {
  // A question left waiting could be answered with Current and call passed_ in the middle of the
  // update.
  nextQuestion_.stop();
  screen_.node("hotupdateSp").hide();
  hotUpdateVer();
}

void VersionCheck::hotUpdateVer() {
  screen_.node("againLayout").hide();
  if (!updater_->isLocalManifestLoaded()) engine::log("Fail to update assets, step skipped.");
  updater_->update([this](const engine::UpdateEvent& event) { onUpdateEvent(event); });
}

void VersionCheck::onUpdateEvent(const engine::UpdateEvent& event) {
  using Code = engine::UpdateEvent::Code;
  // Progress events carry the overall percentage. The other events show the share of files,
  // rounded down, so 41.7 sets the bar to 41.
  screen_.bar("updatebar")
      .setPercent(event.code == Code::Progress ? event.percent : std::floor(event.percentByFile));
  // This comes before the switch because the cases that end the update stop the watchdog again; in
  // the other order it would be left running.
  restartWatchdog();

  switch (event.code) {
    case Code::AlreadyUpToDate:
      engine::log("已经是最新版本了，进入游戏主界面");
      watchdog_.stop();
      return passed_();
    case Code::NewVersionFound: engine::log("发现新版本，开始升级"); return screen_.node("updateing").show();
    case Code::Progress: return engine::log("更新进度={}", event.percent);
    case Code::AssetUpdated: return;
    case Code::Finished: return finishUpdate();
    case Code::NoLocalManifest: return giveUp("发生错误:本地找不到manifest文件");
    case Code::ManifestDownloadFailed: return giveUp("发生错误:下载manifest文件失败");
    case Code::ManifestParseFailed: return giveUp("发生错误:解析manifest文件失败", event.message);
    case Code::UpdateError:
      engine::log("发生错误:更新失败:{} {} {} {} {}", event.assetId, event.message, event.transportError,
                  event.httpStatus, event.percent);
      [[fallthrough]];
    // A failed file only sets the flag, as events for other files may still follow. The retry
    // panel waits until five seconds pass without an event.
    case Code::UpdateFailed: sawUpdateError_ = true; return;
    case Code::SetAside:
      engine::log("The asset update {} is not taken again, as the game could not be built from it",
                  event.message);
      sawUpdateError_ = true;
      return downloadError();
  }
}

void VersionCheck::restartWatchdog() {
  watchdog_.stop();
  // Without an earlier error a long silence changes nothing, and the timer starts again only with
  // the next event.
  watchdog_ = screen_.node("btn").after(kWatchdogSeconds, [this] {
    if (sawUpdateError_) downloadError();
  });
}

void VersionCheck::finishUpdate() {
  engine::log("更新完毕，重新启动");
  screen_.getApp().takeUpdatedAssets();
  screen_.getApp().run(screen::kLogo);
}

void VersionCheck::giveUp(std::string_view consoleLine, std::string_view why) {
  engine::logLine(consoleLine);
  if (!why.empty()) engine::log("The update's manifest is refused: {}", why);
  downloadError();
}

void VersionCheck::downloadError() {
  watchdog_.stop();
  // The new updater has to be in place before the retry panel shows, because againBtn goes
  // straight to hotUpdateVer.
  updater_ = screen_.getApp().ports().assets.createUpdater();
  screen_.node("updateing").hide();
  screen_.node("againLayout").show();
}

}  // namespace app::login
