// spinhall: the game in a window, with the local server inside it unless it is given another.

#include <algorithm>
#include <memory>
#include <optional>

#include "app/MyApp.h"
#include "app/views/TableNames.h"
#include "base/SessionBus.h"
#include "engine/core/Log.h"
#include "platform/assets/FolderAssetStore.h"
#include "platform/host/StandInHost.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/sound/SdlMixer.h"
#include "platform/stores/FileKeyValueStore.h"
#include "platform/stores/KeyringCredentialStore.h"
#include "platform/system/Folders.h"
#include "platform/system/Heap.h"
#include "platform/system/Processors.h"
#include "platform/system/SeededRandom.h"
#include "platform/system/SystemBrowser.h"
#include "platform/system/SystemClock.h"
#include "platform/video/Desktop.h"
#include "platform/video/Window.h"
#include "programs/CommandLine.h"
#include "programs/Descriptors.h"
#include "programs/FirstFrame.h"
#include "programs/OwnSocket.h"
#include "programs/ServerFolder.h"
#include "protocol/SocialFriend.h"
#include "server/http/HttpServer.h"

namespace {

/// After a stall or a sleep the game goes on where it was; the servers' next replies set the clocks right.
constexpr double kLongestFrame = 0.25;

struct Arguments : programs::ClientArguments {
  using ClientArguments::ClientArguments;
  bool fullscreen = false;
};

/// On a Unix socket, so that no other user can reach it and no other process can take the game's places.
struct OwnServer {
  OwnServer(const std::filesystem::path& data, const std::filesystem::path& resources)
      : folder(data),
        socket(folder.path()),
        http({.dataFolder = folder.path(), .resFolder = resources}, socket.path()) {}

  platform::SocketRoute route() const {
    return {std::string(server::HttpServer::kSocketAddress), socket.path().string()};
  }

  programs::ServerFolder folder;
  programs::OwnSocket socket;
  server::HttpServer http;
};

/// Where the stand-in phone keeps what is the device's own, beside the local server's players.
constexpr std::string_view kPhoneFile = "phone.json";
/// Where the updates are kept, beside the players.
constexpr std::string_view kUpdateFolder = "update";

/// Damaged or unwritable settings are no reason not to play, but the player, who may have no console to read,
/// is told.
void tellTrouble(const platform::FileKeyValueStore& store) {
  if (!store.trouble()) return;
  platform::showMessage("Spinhall", *store.trouble());
}

/// The window keeps its place in the settings as it closes, so whether they could be written is known only
/// after it: it is told in the box that the settings' other troubles are told in, for the game may be gone.
struct TellUnkeptSettings {
  explicit TellUnkeptSettings(const platform::FileKeyValueStore& settings) : store(settings) {}
  TellUnkeptSettings(const TellUnkeptSettings&) = delete;
  TellUnkeptSettings& operator=(const TellUnkeptSettings&) = delete;
  ~TellUnkeptSettings() {
    // The console has had it already, as the change failed.
    if (store.unkept()) platform::showMessage("Spinhall", *store.unkept());
  }

  const platform::FileKeyValueStore& store;
};

/// What the window shows: the same for every copy of the game that is started on the same data.
std::string labelFor(const std::filesystem::path& data) {
  std::error_code error;
  const auto resolved = std::filesystem::weakly_canonical(data, error);
  return (error ? data : resolved).string();
}

/// Without a login address, the game brings its own server. The player who starts a second copy on the same
/// data most likely looks for the first.
std::optional<OwnServer> ownServerFor(const Arguments& arguments, const platform::UserFolders& folders,
                                      const std::filesystem::path& resources) {
  if (!arguments.loginUrl.empty()) return std::nullopt;
  try {
    return std::make_optional<OwnServer>(folders.data, resources);
  } catch (const programs::FolderTaken& taken) {
    throw std::runtime_error(taken.explain(platform::bringForward(labelFor(folders.data))
                                               ? ", whose window is brought forward"
                                               : ", whose window cannot be found"));
  }
}

void play(const Arguments& arguments) {
  programs::takeAllDescriptors();
  platform::endOnHangUpAsOnStop();
  base::doWithoutStartingASessionBus();
  platform::prepareHeap();
  const std::filesystem::path resources = platform::installedResources();
  const auto folders = platform::UserFolders::find(arguments.dataDir);
  folders.refuseShared();
  platform::refuseIfShared(folders.data / kUpdateFolder);
  folders.keepOwnPrivate();

  // Before the server starts the first thread. Mesa keeps the count for the life of the canvas, which may go
  // full screen whatever size it opens at, and draws the frames at a smaller size where the threads cannot
  // draw every pixel in time.
  platform::chooseRasteriserThreads(platform::Window::largestSize().area());

  const std::optional<OwnServer> ownServer = ownServerFor(arguments, folders, resources);
  const auto settings = app::Settings::forServers(
      ownServer ? ownServer->http.apiAddress() : arguments.loginUrl, arguments.updateUrl);

  // Before the window, which leaves its place in it. Older versions kept the phone's records here too.
  platform::FileKeyValueStore store(folders.settings, platform::FileKeyValueStore::kSettings,
                                    platform::StandInHost::ownKeys());
  tellTrouble(store);
  const TellUnkeptSettings tellUnkept(store);
  platform::Window window("Spinhall", store, arguments.fullscreen);
  window.label(labelFor(folders.data));
  window.icon(resources / platform::kWindowIcon);
  platform::KeyringCredentialStore credentials(folders.data);
  platform::SdlMixer mixer;
  platform::CurlHttpClient http(ownServer ? std::make_optional(ownServer->route()) : std::nullopt);
  platform::FolderAssetStore assets(resources, folders.data / kUpdateFolder, http, settings.mUpdateUrl,
                                    app::tableNames(), window.decoders());
  platform::SystemBrowser browser;
  platform::SystemClock clock;
  platform::SeededRandom random;
  std::optional<platform::FileKeyValueStore> device;
  std::optional<platform::StandInHost> phone;
  if (arguments.hasPhoneHost()) {
    device.emplace(folders.data, kPhoneFile, platform::StandInHost::ownKeys());
    tellTrouble(*device);
    platform::StandInHost::takeOver(store, *device);
    phone.emplace(*device, random, platform::StandInHost::friendsFrom(protocol::testFriends()));
  }

  app::MyApp game(
      {window, assets, mixer, http, store, credentials, browser, clock, random, phone ? &*phone : nullptr},
      settings);
  engine::Stage& stage = game.stage();
  const auto backKey =
      stage.events().listen<engine::KeyReleased>(1, [&phone](const engine::KeyReleased& event) {
        if (phone && event.key == engine::Key::Escape) phone->pressBack();
      });

  game.start();
  bool isFirstFrame = true;
  for (double seconds = 0; !stage.hasEnded() && window.pollEvents(stage.input());) {
    game.frame(std::min(seconds, kLongestFrame));
    window.draw(stage.draw());
    seconds = window.present();
    if (std::exchange(isFirstFrame, false)) engine::logLine(programs::kFirstFrameLine);
  }
}

}  // namespace

// What may throw outside `programs::run` is the making of the options, whose fault is the program's own and
// ends it with the library's word on it.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
  platform::showMessageIfAsked(argc, argv);
  CLI::App commandLine("Spinhall: slot machines and roulette among friends.", "spinhall");
  Arguments arguments(commandLine);
  commandLine.add_flag("--fullscreen", arguments.fullscreen, "Fill the screen");
  // Started from a launcher, the player sees no console.
  return programs::run(
      commandLine, argc, argv, [&] { play(arguments); },
      [](const std::string& line) { platform::showMessage("Spinhall", line); });
}
