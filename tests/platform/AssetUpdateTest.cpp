#include <gmock/gmock.h>

#include "platform/ScratchFolder.h"
#include "platform/Surroundings.h"
#include "platform/WebServer.h"
#include "platform/assets/FolderAssetStore.h"
#include "platform/net/CurlHttpClient.h"

namespace platform {
namespace {

using enum engine::UpdateEvent::Code;
using Code = engine::UpdateEvent::Code;
using Files = std::map<std::string, std::string>;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

const std::string kManifestPath = "/api/assets/project.manifest";

std::string manifestOf(const std::string& version, const Files& files) {
  std::string assets;
  for (const auto& [path, content] : files) {
    assets += fmt::format(R"({}"{}": {{"size": {}, "sha256": "{}"}})", assets.empty() ? "" : ",", path,
                          content.size(), sha256(content));
  }
  return fmt::format(R"({{"version": "{}", "assets": {{{}}}}})", version, assets);
}

TEST(Manifest, RefusesAnythingButSoundDataFilesInsideTheFolder) {
  EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(parseManifest(manifestOf("1", {{"gres/font/ROBOTO-REGULAR.TTF", ""}, {"frames.json", ""}})));
  for (const char* path : {"../a.png", "gres/../../a.png", "/etc/a.png", "gres//a.png", "..\\\\a.png", "",
                           "a.sh\\u0000.png", "gres/a.so", "gres/", "project.manifest"}) {
    EXPECT_FALSE(parseManifest(manifestOf("1", {{path, "x"}}))) << path;
  }
  const auto withEntry = [](std::string_view size, std::string_view sum) {
    return fmt::format(R"({{"version": "1", "assets": {{"a.png": {{"size": {}, "sha256": "{}"}}}}}})", size,
                       sum);
  };
  for (const std::string& text :
       {std::string("[]"), std::string(100'000, '['), std::string(R"({"version": 2, "assets": {}})"),
        std::string(R"({"version": "1", "assets": {"a.png": 1}})"), withEntry("1", ""),
        withEntry("-1", sha256("")), withEntry("99999999999", sha256(""))}) {
    EXPECT_FALSE(parseManifest(text)) << text.substr(0, 80);
  }
}

TEST(Manifest, ComparesVersionsByNumber) {
  EXPECT_TRUE(isNewerVersion("1.10.0", "1.9.7"));
  EXPECT_TRUE(isNewerVersion("1.0.1", "1"));
  EXPECT_FALSE(isNewerVersion("1.0.0", "1"));
  EXPECT_FALSE(isNewerVersion("1.9", "2.0"));
}

class AssetUpdateTest : public testing::Test {
protected:
  AssetUpdateTest() { install("1.0.0", {{"gres/a.png", "old a"}, {"gres/b.json", "old b"}}); }

  void install(const std::string& version, const Files& files) {
    for (const auto& [path, content] : files) folder.write("res/" + path, content);
    folder.write("res/project.manifest", manifestOf(version, files));
    restart();
  }
  void restart() { store.emplace(folder / "res", folder / "update", http, server.url("/api/")); }
  void publish(const std::string& version, const Files& files) {
    for (const auto& [path, content] : files) server.serve("/api/assets/" + path, {content});
    server.serve(kManifestPath, {manifestOf(version, files)});
  }

  std::vector<Code> update() {
    events.clear();
    server.takeVisits();
    std::vector<Code> codes;
    const auto updater = store->createUpdater();
    for (int press = 0; press < (updater->isLocalManifestLoaded() ? 2 : 1); ++press) {
      updater->update([&](const engine::UpdateEvent& event) {
        events.push_back(event);
        codes.push_back(event.code);
      });
    }
    const std::set<Code> passing{NewVersionFound, Progress, AssetUpdated, UpdateError};
    EXPECT_TRUE(eventually([&] { return http.poll(), !codes.empty() && !passing.contains(codes.back()); }));
    return codes;
  }
  std::vector<std::string> downloads() {
    std::vector<std::string> names;
    for (const auto& visit : server.takeVisits()) {
      if (visit.path != kManifestPath) names.push_back(std::filesystem::path(visit.path).filename());
    }
    return names;
  }
  std::string version() { return store->createUpdater()->localVersion(); }
  std::string content(const std::string& path) {
    for (const auto& root : store->roots()) {
      if (auto found = readFile(root / path)) return *found;
    }
    return "missing";
  }

  ScratchFolder folder;
  WebServer server;
  CurlHttpClient http;
  std::optional<FolderAssetStore> store;
  std::vector<engine::UpdateEvent> events;
};

TEST_F(AssetUpdateTest, FetchesWhatChangedAndKeepsItUntilNewerAssetsAreInstalled) {
  publish("1.1.0",
          {{"gres/a.png", "new a"}, {"gres/b.json", "old b"}, {"gres/sub/c #1.mp3", "fifteen bytes!!"}});
  EXPECT_THAT(update(),
              ElementsAre(NewVersionFound, AssetUpdated, Progress, AssetUpdated, Progress, Finished));
  EXPECT_THAT(downloads(), UnorderedElementsAre("a.png", "c #1.mp3"));
  EXPECT_EQ(events[2].percentByFile, 50);
  EXPECT_EQ(events[2].percent, events[1].assetId == "gres/a.png" ? 25 : 75);
  EXPECT_EQ(content("gres/a.png"), "new a");

  restart();
  EXPECT_EQ(version(), "1.1.0");
  EXPECT_EQ(content("gres/b.json"), "old b");
  EXPECT_THAT(update(), ElementsAre(AlreadyUpToDate));

  publish("1.2.0", {{"gres/a.png", "new a"}, {"gres/b.json", "new b"}});
  EXPECT_EQ(update().back(), Finished);
  EXPECT_THAT(downloads(), ElementsAre("b.json"));
  EXPECT_EQ(content("gres/a.png"), "new a");

  install("2.0.0", {{"gres/a.png", "newest a"}});
  EXPECT_EQ(version(), "2.0.0");
  EXPECT_EQ(content("gres/a.png"), "newest a");
  EXPECT_THAT(update(), ElementsAre(AlreadyUpToDate));
}

TEST_F(AssetUpdateTest, ABadFileLeavesTheOldAssetsInUseAndARetryFetchesOnlyThatFile) {
  publish("1.1.0", {{"gres/a.png", "new a"}, {"gres/b.json", "new b"}});
  for (const WebServer::Page& bad : {WebServer::Page{"NEW B"}, {"", 404}, {.body = "new", .cutOff = true}}) {
    server.serve("/api/assets/gres/b.json", bad);
    EXPECT_EQ(update().back(), UpdateFailed);
    const auto error = std::ranges::find(events, UpdateError, &engine::UpdateEvent::code);
    ASSERT_NE(error, events.end());
    EXPECT_EQ(error->assetId, "gres/b.json");
    restart();
    EXPECT_EQ(version(), "1.0.0");
    EXPECT_EQ(content("gres/a.png"), "old a");
  }
  server.serve("/api/assets/gres/b.json", {"new b"});
  EXPECT_EQ(update().back(), Finished);
  EXPECT_THAT(downloads(), ElementsAre("b.json"));
  EXPECT_EQ(content("gres/a.png"), "new a");
}

TEST_F(AssetUpdateTest, ReportsEachWayInWhichItCannotBegin) {
  EXPECT_THAT(update(), ElementsAre(ManifestDownloadFailed));
  publish("1.1.0", {{"../escape.png", "x"}});
  EXPECT_THAT(update(), ElementsAre(ManifestParseFailed));

  publish("1.1.0", {{"gres/a.png", "new a"}});
  {
    const FolderLock otherCopy(folder / "update/versions", FolderLock::IfTaken::Fail);
    EXPECT_THAT(update(), ElementsAre(NewVersionFound, UpdateError, UpdateFailed));
  }
  for (const auto& unusable : {folder.write("a file", ""), std::filesystem::path()}) {
    store.emplace(folder / "res", unusable, http, server.url("/api/"));
    EXPECT_THAT(update(), ElementsAre(NewVersionFound, UpdateError, UpdateFailed));
  }
  std::filesystem::remove(folder / "res/project.manifest");
  EXPECT_THAT(update(), ElementsAre(NoLocalManifest));
}

TEST_F(AssetUpdateTest, AListenerMayDestroyTheUpdaterAtAnyEvent) {
  int round = 0;
  for (const Code last : {NewVersionFound, AssetUpdated, Finished}) {
    const std::string text = std::to_string(++round);
    publish("2." + text, {{"gres/a.png", text}, {"gres/b.json", text}});
    auto updater = store->createUpdater();
    updater->update([&](const engine::UpdateEvent& event) {
      EXPECT_TRUE(updater);
      if (event.code == last) updater.reset();
    });
    ASSERT_TRUE(eventually([&] { return http.poll(), !updater; }));
    EXPECT_EQ(content("gres/a.png"), last == Finished ? text : "old a");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "update/versions"), {}), 1);
}

}  // namespace
}  // namespace platform
