#include "drive/Device.h"

#include <thread>

#include "app/views/TableNames.h"
#include "platform/stores/FileKeyValueStore.h"
#include "platform/system/Files.h"
#include "protocol/SocialFriend.h"

namespace drive {
namespace {

/// Monday, 7 January 2030, 08:00 UTC.
constexpr std::int64_t kFirstMorning = 1'894'003'200'000;
/// A kept data folder goes on from the time at which it was left.
constexpr std::string_view kClockKey = "virtualClock";

std::unique_ptr<engine::KeyValueStore> openStore(const Options& options) {
  if (options.dataDir.empty()) return std::make_unique<platform::MemoryKeyValueStore>();
  return std::make_unique<platform::FileKeyValueStore>(options.dataDir);
}

/// The game seeds its own chance with the clock, so the seed moves the clock a little.
std::int64_t firstTime(const Options& options) {
  return kFirstMorning + static_cast<std::int64_t>(options.seed % 3600) * 1000;
}

std::filesystem::path dataFolder(const Options& options, std::string_view name) {
  return options.dataDir.empty() ? std::filesystem::path() : options.dataDir / name;
}

/// What the local server's addresses begin with.
std::string baseAddress(const Options& options) {
  return options.encrypted ? "https://127.0.0.1/" : server::Options().baseAddress;
}

std::unique_ptr<server::LocalServer> startServer(const Options& options, const VirtualClock& clock) {
  if (!options.loginUrl.empty()) return nullptr;
  // A later run on the same data must not deal out the same tokens again.
  const auto elapsed = static_cast<std::uint64_t>(clock.millisecondsSinceEpoch() - firstTime(options));
  server::Options chosen{.resFolder = options.resFolder,
                         .seed = options.seed + elapsed,
                         .clock = [&clock] { return clock.millisecondsSinceEpoch(); },
                         .baseAddress = baseAddress(options)};
  if (!options.dataDir.empty()) chosen.dataFolder = dataFolder(options, "server");
  return std::make_unique<server::LocalServer>(std::move(chosen));
}

}  // namespace

Driver::Device::Device(Options chosen)
    : options(std::move(chosen)),
      store(openStore(options)),
      clock(store->getInteger(kClockKey, firstTime(options))),
      server(startServer(options, clock)),
      settings(
          app::Settings::forServers(server ? server->apiAddress() : options.loginUrl, options.updateUrl)),
      assets(options.resFolder, dataFolder(options, "update"), line, settings.mUpdateUrl, app::tableNames()),
      renderer(static_cast<int>(engine::kDesignSize.width) * options.zoom,
               static_cast<int>(engine::kDesignSize.height) * options.zoom,
               options.decodeAhead ? platform::Decoding::InBackground : platform::Decoding::AtFirstDraw),
      phone(*store, random, platform::StandInHost::friendsFrom(protocol::testFriends())) {}

Driver::Device::~Device() {
  store->setInteger(kClockKey, clock.millisecondsSinceEpoch());
}

app::Ports Driver::Device::ports() {
  return {renderer,    assets,  mixer, line,   *store,
          credentials, browser, clock, random, options.phone ? &host : nullptr};
}

engine::HttpResponse Driver::Device::answer(const engine::HttpRequest& request) {
  if (server && request.url.starts_with(baseAddress(options))) {
    // The local server's assets are the installed ones, so its manifest is all that an updater asks for.
    if (request.url.ends_with("assets/project.manifest")) {
      return {200, platform::readFile(options.resFolder / "project.manifest").value_or("")};
    }
    server::Response response = server->handle(request.url, request.headers, request.body);
    return {response.status, std::move(response.body)};
  }
  // An address that a falsified reply has made up leads nowhere.
  if (options.loginUrl.empty() && options.updateUrl.empty()) return {};

  if (!outside) outside = std::make_unique<platform::CurlHttpClient>();
  std::optional<engine::HttpResponse> response;
  outside->send(request, [&response](engine::HttpResponse arrived) { response = std::move(arrived); });
  for (outside->poll(); !response; outside->poll())
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  return std::move(*response);
}

}  // namespace drive
