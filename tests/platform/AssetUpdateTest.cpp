#include <gmock/gmock.h>

#include "platform/ScratchFolder.h"
#include "platform/Surroundings.h"
#include "platform/WebServer.h"
#include "platform/assets/FolderAssetStore.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/system/Files.h"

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
  AssetUpdateTest() { install("1.0.0", {{"gres/a.mp3", "old a"}, {"gres/b.mp3", "old b"}}); }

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
          {{"gres/a.mp3", "new a"}, {"gres/b.mp3", "old b"}, {"gres/sub/c #1.mp3", "fifteen bytes!!"}});
  EXPECT_THAT(update(),
              ElementsAre(NewVersionFound, AssetUpdated, Progress, AssetUpdated, Progress, Finished));
  EXPECT_THAT(downloads(), UnorderedElementsAre("a.mp3", "c #1.mp3"));
  EXPECT_EQ(events[2].percentByFile, 50);
  EXPECT_EQ(events[2].percent, events[1].assetId == "gres/a.mp3" ? 25 : 75);
  EXPECT_EQ(content("gres/a.mp3"), "new a");

  restart();
  EXPECT_EQ(version(), "1.1.0");
  EXPECT_EQ(content("gres/b.mp3"), "old b");
  EXPECT_THAT(update(), ElementsAre(AlreadyUpToDate));

  publish("1.2.0", {{"gres/a.mp3", "new a"}, {"gres/b.mp3", "new b"}});
  EXPECT_EQ(update().back(), Finished);
  EXPECT_THAT(downloads(), ElementsAre("b.mp3"));
  EXPECT_EQ(content("gres/a.mp3"), "new a");

  install("2.0.0", {{"gres/a.mp3", "newest a"}});
  EXPECT_EQ(version(), "2.0.0");
  EXPECT_EQ(content("gres/a.mp3"), "newest a");
  EXPECT_THAT(update(), ElementsAre(AlreadyUpToDate));
}

TEST_F(AssetUpdateTest, ABadFileLeavesTheOldAssetsInUseAndARetryFetchesOnlyThatFile) {
  publish("1.1.0", {{"gres/a.mp3", "new a"}, {"gres/b.mp3", "new b"}});
  for (const WebServer::Page& bad : {WebServer::Page{"NEW B"}, {"", 404}, {.body = "new", .cutOff = true}}) {
    server.serve("/api/assets/gres/b.mp3", bad);
    EXPECT_EQ(update().back(), UpdateFailed);
    const auto error = std::ranges::find(events, UpdateError, &engine::UpdateEvent::code);
    ASSERT_NE(error, events.end());
    EXPECT_EQ(error->assetId, "gres/b.mp3");
    restart();
    EXPECT_EQ(version(), "1.0.0");
    EXPECT_EQ(content("gres/a.mp3"), "old a");
  }
  server.serve("/api/assets/gres/b.mp3", {"new b"});
  EXPECT_EQ(update().back(), Finished);
  EXPECT_THAT(downloads(), ElementsAre("b.mp3"));
  EXPECT_EQ(content("gres/a.mp3"), "new a");
}

TEST_F(AssetUpdateTest, AFileThatDoesNotLoadAsWhatItsNameSaysFailsTheUpdate) {
  const auto baked = [](const std::string& path) { return readFile("res/" + path).value(); };
  const auto cut = [](std::string text) { return text.substr(0, text.size() / 2); };
  const std::string layout = baked("gres/LogoScene.json");
  const std::string picture = baked("gres/pic/login_back.png");
  const std::string table = baked("gres/dat/itemConfig.json");
  const std::string sheet = baked("gres/img/login.plist");
  const std::string index = R"({"login_icon_1001.png": "gres/img/login.plist"})";
  struct Case {
    std::string path;
    std::string bad;
    Files good;
  };
  const std::vector<Case> cases{
      {"gres/LoginScene.json", R"({"nodes": [{"name": 5, "children": "x"}], "type": [[[[)", {}},
      {"gres/pic/login_back.png", cut(picture), {}},
      {"gres/dat/itemConfig.json", cut(table), {}},
      {"gres/img/login.plist", R"({"frames": {}})", {{"frames.json", index}}},
      {"frames.json", "[]", {}},
      {"gres/particles/01.plist", baked("gres/img/login.plist"), {}},
      {"gres/font/font_dibao_1.fnt", "info face=x", {}},
      {"gres/font/ROBOTO-BOLD.TTF", "no font", {}},
  };
  int round = 0;
  for (const auto& [path, bad, alongside] : cases) {
    const std::string newer = fmt::format("1.{}.0", ++round);
    Files files = alongside;
    files[path] = bad;
    publish(newer, files);
    EXPECT_EQ(update().back(), UpdateFailed) << path;
    const auto error = std::ranges::find(events, UpdateError, &engine::UpdateEvent::code);
    ASSERT_NE(error, events.end()) << path;
    EXPECT_EQ(error->assetId, path);
    restart();
    EXPECT_EQ(version(), "1.0.0") << path;
    EXPECT_EQ(content(path), "missing") << path;
  }

  publish("2.0.0", {{"gres/LoginScene.json", layout},
                    {"gres/pic/login_back.png", picture},
                    {"gres/dat/itemConfig.json", table},
                    {"gres/img/login.plist", sheet},
                    {"frames.json", index},
                    {"gres/particles/01.plist", baked("gres/particles/01.plist")},
                    {"gres/font/ROBOTO-BOLD.TTF", baked("gres/font/ROBOTO-BOLD.TTF")}});
  EXPECT_EQ(update().back(), Finished);
  restart();
  EXPECT_EQ(version(), "2.0.0");
}

TEST_F(AssetUpdateTest, ReportsEachWayInWhichItCannotBegin) {
  EXPECT_THAT(update(), ElementsAre(ManifestDownloadFailed));
  publish("1.1.0", {{"../escape.png", "x"}});
  EXPECT_THAT(update(), ElementsAre(ManifestParseFailed));

  publish("1.1.0", {{"gres/a.mp3", "new a"}});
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
    publish("2." + text, {{"gres/a.mp3", text}, {"gres/b.mp3", text}});
    auto updater = store->createUpdater();
    updater->update([&](const engine::UpdateEvent& event) {
      EXPECT_TRUE(updater);
      if (event.code == last) updater.reset();
    });
    ASSERT_TRUE(eventually([&] { return http.poll(), !updater; }));
    EXPECT_EQ(content("gres/a.mp3"), last == Finished ? text : "old a");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "update/versions"), {}), 1);
}

}  // namespace
}  // namespace platform
