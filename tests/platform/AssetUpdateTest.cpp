/*
 * Runs a folder-based asset store against a local web server and checks that an update takes
 * effect as a whole or not at all. A test publishes a manifest with its files, polls the client
 * and the updater until an ending event arrives, and then compares the events, the paths fetched
 * and the content found through the store's roots. Restarting rebuilds the store on the same
 * folders, which shows what a later launch would use. Pages and fetched files carry over between
 * the steps of one test, and several tests depend on that.
 */
#include <semaphore>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/ScratchFolder.h"
#include "platform/Surroundings.h"
#include "platform/WebServer.h"
#include "platform/assets/FolderAssetStore.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/system/Files.h"
#include "platform/system/WorkQueue.h"

namespace platform {
namespace {

using enum engine::UpdateEvent::Code;
using Code = engine::UpdateEvent::Code;
using Files = std::map<std::string, std::string>;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The store gets the server's /api/ as its base address, so this path and the prefix in publish()
// must match what it asks for below that base.
const std::string kManifestPath = "/api/assets/project.manifest";

// Size and checksum are taken from the content given, so a damaged file published through this
// still matches its manifest. Paths go in unescaped, which lets a test write JSON escapes in them.
std::string manifestOf(const std::string& version, const Files& files) {
  std::string assets;
  for (const auto& [path, content] : files) {
    assets += fmt::format(R"({}"{}": {{"size": {}, "sha256": "{}"}})", assets.empty() ? "" : ",", path,
                          content.size(), sha256(content));
  }
  return fmt::format(R"({{"version": "{}", "assets": {{{}}}}})", version, assets);
}

TEST(Manifest, RefusesAnythingButSoundDataFilesInsideTheFolder) {
  // The manifests in these tests are built with this same function, so an error in it could cancel
  // out on both sides. A known digest pins it down.
  EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(parseManifest(manifestOf("1", {{"gres/font/ROBOTO-REGULAR.TTF", ""}, {"frames.json", ""}})));
  // What is parsed whole has a bound of its own.
  const std::string longest(Manifest::kMaxTextAssetBytes, ' ');
  // A text file may be exactly as long as the bound, and a sound may be a byte longer, because
  // only files that are parsed whole have this bound.
  EXPECT_TRUE(parseManifest(manifestOf("1", {{"gres/dat/a.json", longest}, {"gres/a.mp3", longest + " "}})));
  for (const char* path : {"gres/dat/a.json", "gres/A.JSON", "gres/img/a.plist", "gres/font/a.Fnt"}) {
    EXPECT_FALSE(parseManifest(manifestOf("1", {{path, longest + " "}}))) << path;
  }
  // The paths climb out of the folder, start at the root, hold an empty part or a backslash, are
  // empty, hide an ending behind a zero character, end in a kind that is no data, name a folder,
  // or name the manifest itself. The doubled backslashes leave JSON escapes in the text, so the
  // parser meets a single backslash and a real zero character.
  for (const char* path : {"../a.png", "gres/../../a.png", "/etc/a.png", "gres//a.png", "..\\\\a.png", "",
                           "a.sh\\u0000.png", "gres/a.so", "gres/", "project.manifest"}) {
    EXPECT_FALSE(parseManifest(manifestOf("1", {{path, "x"}}))) << path;
  }
  const auto withEntry = [](std::string_view size, std::string_view sum) {
    return fmt::format(R"({{"version": "1", "assets": {{"a.png": {{"size": {}, "sha256": "{}"}}}}}})", size,
                       sum);
  };
  // The long run of brackets must be refused without exhausting the stack. The others have a
  // version that is no string, an entry that is no object, an empty checksum, or a size that is
  // negative, far too large or one byte over the bound.
  for (const std::string& text :
       {std::string("[]"), std::string(100'000, '['), std::string(R"({"version": 2, "assets": {}})"),
        std::string(R"({"version": "1", "assets": {"a.png": 1}})"), withEntry("1", ""),
        withEntry("-1", sha256("")), withEntry("99999999999", sha256("")),
        withEntry(std::to_string(Manifest::kMaxAssetBytes + 1), sha256(""))}) {
    // One of the texts has 100,000 characters, so a failure prints only the first 80.
    EXPECT_FALSE(parseManifest(text)) << text.substr(0, 80);
  }
}

TEST(Manifest, ComparesVersionsByNumber) {
  // Parts are compared as numbers, so 10 is above 9, although as text "10" would sort before "9".
  // Parts left out count as zero, which makes 1.0.0 and 1 equal.
  EXPECT_TRUE(isNewerVersion("1.10.0", "1.9.7"));
  EXPECT_TRUE(isNewerVersion("1.0.1", "1"));
  EXPECT_FALSE(isNewerVersion("1.0.0", "1"));
  EXPECT_FALSE(isNewerVersion("1.9", "2.0"));
}

class AssetUpdateTest : public testing::Test {
protected:
  AssetUpdateTest() { install("1.0.0", {{"gres/a.mp3", "old a"}, {"gres/b.mp3", "old b"}}); }

  // Files of an earlier install that are not named again stay on disk. The restart comes last, so
  // the new store finds the files and the manifest complete.
  void install(const std::string& version, const Files& files) {
    for (const auto& [path, content] : files) folder.write("res/" + path, content);
    folder.write("res/project.manifest", manifestOf(version, files));
    restart();
  }
  // Replaces the store by a new one on the same folders, so whatever the old one knew only in
  // memory is gone. Without a queue given, the store gets a null pointer and the tests drive it by
  // polling alone.
  void restart(WorkQueue* checkers = nullptr) {
    store.emplace(folder / "res", folder / "update", http, server.url("/api/"), tableNames, checkers);
  }
  // Pages stay served until they are published again, so a later call need not repeat files that
  // the server already has.
  void publish(const std::string& version, const Files& files) {
    for (const auto& [path, content] : files) server.serve("/api/assets/" + path, {content});
    server.serve(kManifestPath, {manifestOf(version, files)});
  }

  // Runs one whole update and returns its event codes in order, keeping the full events for closer
  // checks. Visits recorded earlier are dropped first, so downloads() afterwards reports this
  // update alone.
  std::vector<Code> update() {
    events.clear();
    server.takeVisits();
    std::vector<Code> codes;
    const auto updater = store->createUpdater();
    // With a local manifest, update is pressed twice before the first poll, and the exact event
    // lists that the tests expect show that the second press adds nothing. Without one it is
    // pressed once.
    for (int press = 0; press < (updater->isLocalManifestLoaded() ? 2 : 1); ++press) {
      updater->update([&](const engine::UpdateEvent& event) {
        events.push_back(event);
        codes.push_back(event.code);
      });
    }
    // These codes have more to follow: an UpdateError, for instance, comes before the UpdateFailed
    // that closes the update. Any other code ends the wait.
    const std::set<Code> passing{NewVersionFound, Progress, AssetUpdated, UpdateError};
    EXPECT_TRUE(eventually([&] {
      http.poll();
      updater->poll();
      return !codes.empty() && !passing.contains(codes.back());
    }));
    return codes;
  }
  // Taking the visits also clears them, so a second call reports only what was fetched since the
  // first. Names come without their folder, and requests for the manifest are left out.
  std::vector<std::string> downloads() {
    std::vector<std::string> names;
    for (const auto& visit : server.takeVisits()) {
      if (visit.path != kManifestPath) names.push_back(std::filesystem::path(visit.path).filename());
    }
    return names;
  }
  // A new updater is made for each question, so the answer is the store's present state and not
  // that of an updater already running.
  std::string version() { return store->createUpdater()->localVersion(); }
  // The first root that holds the file wins, so the order of the roots decides whether an updated
  // or an installed file is seen.
  std::string content(const std::string& path) {
    for (const auto& root : store->roots()) {
      if (auto found = readFile(root / path)) return *found;
    }
    return "missing";
  }

  ScratchFolder folder;
  WebServer server;
  CurlHttpClient http;
  // Declared after the folder, the server and the client that it is built on, so it is destroyed
  // before them.
  std::optional<FolderAssetStore> store;
  std::vector<engine::UpdateEvent> events;
  /// As the game's own tables name their pictures and sounds.
  std::vector<engine::TableColumn> tableNames{{"gres/dat/heads.json", "icon_str", "gres/pic/"},
                                              {"res/gres/dat/themes.json", "music.*", "gres/audio/"}};
};

TEST_F(AssetUpdateTest, FetchesWhatChangedAndKeepsItUntilNewerAssetsAreInstalled) {
  publish("1.1.0",
          {{"gres/a.mp3", "new a"}, {"gres/b.mp3", "old b"}, {"gres/sub/c #1.mp3", "fifteen bytes!!"}});
  // Each file is fetched, and then checked: both count on the bar.
  EXPECT_THAT(update(), ElementsAre(NewVersionFound, AssetUpdated, Progress, AssetUpdated, Progress, Progress,
                                    Finished));
  // The unchanged b.mp3 is not fetched. The space and the # must be encoded in the address, or the
  // server would be asked for a name cut short at the #.
  EXPECT_THAT(downloads(), UnorderedElementsAre("a.mp3", "c #1.mp3"));
  // Two files, each fetched and checked, make four steps, so the first fetch is a quarter.
  EXPECT_EQ(events[2].percentByFile, 25);
  // By bytes the files have 5 and 15, and counting both passes makes 40. The first fetch is
  // therefore 5 / 40 = 12.5 or 15 / 40 = 37.5, depending on which file arrives first.
  EXPECT_EQ(events[2].percent, events[1].assetId == "gres/a.mp3" ? 12.5 : 37.5);
  EXPECT_EQ(events[5].percent, 100);
  EXPECT_EQ(content("gres/a.mp3"), "new a");

  restart();
  EXPECT_EQ(version(), "1.1.0");
  EXPECT_EQ(content("gres/b.mp3"), "old b");
  EXPECT_THAT(update(), ElementsAre(AlreadyUpToDate));

  publish("1.2.0", {{"gres/a.mp3", "new a"}, {"gres/b.mp3", "new b"}});
  EXPECT_EQ(update().back(), Finished);
  EXPECT_THAT(downloads(), ElementsAre("b.mp3"));
  // This content was never installed, so it must have been carried over from the 1.1.0 update
  // without another download.
  EXPECT_EQ(content("gres/a.mp3"), "new a");

  // An installed version above the downloaded one takes over, and the files of the older update
  // are no longer used.
  install("2.0.0", {{"gres/a.mp3", "newest a"}});
  EXPECT_EQ(version(), "2.0.0");
  EXPECT_EQ(content("gres/a.mp3"), "newest a");
  // The server still offers 1.2.0, which is older than the installed 2.0.0 and so counts as
  // nothing new.
  EXPECT_THAT(update(), ElementsAre(AlreadyUpToDate));
}

TEST_F(AssetUpdateTest, ABadFileLeavesTheOldAssetsInUseAndARetryFetchesOnlyThatFile) {
  publish("1.1.0", {{"gres/a.mp3", "new a"}, {"gres/b.mp3", "new b"}});
  // The first page has the right length but another checksum, the second is a 404, and the third
  // breaks off after three of five bytes.
  for (const WebServer::Page& bad : {WebServer::Page{"NEW B"}, {"", 404}, {.body = "new", .cutOff = true}}) {
    server.serve("/api/assets/gres/b.mp3", bad);
    EXPECT_EQ(update().back(), UpdateFailed);
    const auto error = std::ranges::find(events, UpdateError, &engine::UpdateEvent::code);
    ASSERT_NE(error, events.end());
    EXPECT_EQ(error->assetId, "gres/b.mp3");
    restart();
    EXPECT_EQ(version(), "1.0.0");
    // By now a.mp3 may have been fetched whole, yet it must not be used while the update lacks
    // b.mp3.
    EXPECT_EQ(content("gres/a.mp3"), "old a");
    // Half-written files must not be left behind once the store has started again.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "update")) {
      EXPECT_FALSE(entry.path().string().ends_with(".new")) << entry.path();
    }
  }
  server.serve("/api/assets/gres/b.mp3", {"new b"});
  EXPECT_EQ(update().back(), Finished);
  // The good a.mp3 from the failed rounds is used again, so only b.mp3 crosses the network.
  EXPECT_THAT(downloads(), ElementsAre("b.mp3"));
  EXPECT_EQ(content("gres/a.mp3"), "new a");
}

// A file that stops coming half way fails the update within seconds, and not in the time that its size would
// take on a slow line; the files in use stay, and a retry takes it up again.
TEST_F(AssetUpdateTest, AFileThatStopsComingFailsTheUpdateSoon) {
  const std::string large(2'400'000, 'b');
  publish("1.1.0", {{"gres/a.mp3", "new a"}, {"gres/b.mp3", large}});
  server.serve("/api/assets/gres/b.mp3", {.body = large, .stall = std::chrono::minutes(10)});
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(update().back(), UpdateFailed);
  // The server stalls for ten minutes, so an end within 20 seconds can only come from the client's
  // own timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  const auto error = std::ranges::find(events, UpdateError, &engine::UpdateEvent::code);
  ASSERT_NE(error, events.end());
  EXPECT_EQ(error->assetId, "gres/b.mp3");
  EXPECT_EQ(error->message, "timed out");
  restart();
  EXPECT_EQ(version(), "1.0.0");

  server.serve("/api/assets/gres/b.mp3", {large});
  EXPECT_EQ(update().back(), Finished);
  EXPECT_THAT(downloads(), ElementsAre("b.mp3"));
}

TEST_F(AssetUpdateTest, AFileThatDoesNotLoadAsWhatItsNameSaysFailsTheUpdate) {
  // Reads the game's real files by a relative path, so the test has to run where the res folder
  // can be found.
  const auto baked = [](const std::string& path) { return readFile("res/" + path).value(); };
  // Half a file stands for one that was damaged before it was published: its size and checksum
  // agree with the manifest, and only loading it shows the fault.
  const auto cut = [](const std::string& text) { return text.substr(0, text.size() / 2); };
  const std::string picture = baked("gres/pic/login_back.png");
  const std::string sheet = baked("gres/img/login.plist");
  const std::string index = R"({"login_icon_1001.png": "gres/img/login.plist"})";
  struct Case {
    std::string path;
    std::string bad;
    Files good;
  };
  // The particle file is given a sheet that is sound in itself, so the .plist ending alone cannot
  // pass it. The empty sheet comes with an index that names one of its frames, and the error must
  // still fall on the sheet.
  const std::vector<Case> cases{
      {"gres/LoginScene.json", R"({"nodes": [{"name": 5, "children": "x"}], "type": [[[[)", {}},
      {"gres/pic/login_back.png", cut(picture), {}},
      {"gres/dat/itemConfig.json", cut(baked("gres/dat/itemConfig.json")), {}},
      {"gres/img/login.plist", R"({"frames": {}})", {{"frames.json", index}}},
      {"frames.json", "[]", {}},
      {"gres/particles/01.plist", baked("gres/img/login.plist"), {}},
      {"gres/font/font_dibao_1.fnt", "info face=x", {}},
      {"gres/font/ROBOTO-BOLD.TTF", "no font", {}},
  };
  int round = 0;
  for (const auto& [path, bad, alongside] : cases) {
    // The installed version stays 1.0.0 after each failure, so 1.1.0, 1.2.0 and so on are each
    // newer than what is in use.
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

  // What the good files name is there too.
  std::string effect = baked("gres/particles/01.plist");
  // The name replaced has 11 characters. If the effect did not hold it, find would return npos and
  // replace would throw. The new name is a picture that this same update brings.
  effect.replace(effect.find("stars_1.png"), 11, "gres/pic/login_back.png");
  nlohmann::json loginFrames = nlohmann::json::object();
  const auto frames = nlohmann::json::parse(baked("frames.json"));
  // Only the frames of the login sheet are kept, since the set holds no other sheet that the index
  // could point to.
  for (const auto& [frame, sheetPath] : frames.items()) {
    if (sheetPath == "gres/img/login.plist") loginFrames[frame] = sheetPath;
  }
  Files good{{"gres/LoginScene.json",
              R"({"nodes": [{"kind": "sprite", "parent": 0, "picture": "gres/pic/login_back.png"},
                            {"kind": "button", "parent": 0, "picture": "login_icon_1001.png"}]})"},
             {"gres/pic/login_back.png", picture},
             {"gres/dat/itemConfig.json", R"([{"id": 1, "icon": "login_icon_1002.png"}])"},
             {"gres/img/login.plist", sheet},
             {"frames.json", loginFrames.dump()},
             {"gres/particles/01.plist", effect},
             {"gres/font/ROBOTO-BOLD.TTF", baked("gres/font/ROBOTO-BOLD.TTF")}};
  // The pages of the sheet are gathered from the folder, so the set stays complete however many
  // pages the sheet has.
  for (const auto& entry : std::filesystem::directory_iterator("res/gres/img")) {
    const std::string name = entry.path().filename();
    if (name.starts_with("login.") && name.ends_with(".png"))
      good["gres/img/" + name] = baked("gres/img/" + name);
  }
  publish("2.0.0", good);
  // When an update fails, the event before the last is the UpdateError, whose message tells why.
  EXPECT_EQ(update().back(), Finished) << events.at(events.size() - 2).message;
  restart();
  EXPECT_EQ(version(), "2.0.0");
}

// The set as it will stand is the update over the installed files, so a name may be found in either. A name
// is looked up as the game looks it up: in the case that it is written in, in the folder that the game puts
// before it, and by what the file is, whatever the case of its ending.
TEST_F(AssetUpdateTest, AFileThatNamesWhatTheSetLacksFailsTheUpdate) {
  const auto baked = [](const std::string& path) { return readFile("res/" + path).value(); };
  // The installed set finds all its own names, so a failure in a case below comes from the one
  // file that the case publishes.
  Files installed{{"gres/pic/back.png", baked("gres/pic/login_back.png")},
                  {"gres/font/a.fnt", baked("gres/font/font_dibao_1.fnt")},
                  {"gres/font/font_dibao_1.png", baked("gres/font/font_dibao_1.png")},
                  {"gres/img/a.plist", baked("gres/img/login.plist")},
                  {"frames.json", R"({"login_icon_1001.png": "gres/img/a.plist"})"},
                  {"gres/Shown.json",
                   R"({"nodes": [{"kind": "sprite", "parent": 0, "picture": "login_icon_1001.png"}]})"}};
  // Pages are numbered from 0 without gaps, and the first number that is absent ends the loop.
  for (int page = 0; std::filesystem::exists(fmt::format("res/gres/img/login.{}.png", page)); ++page)
    installed[fmt::format("gres/img/login.{}.png", page)] = baked(fmt::format("gres/img/login.{}.png", page));
  install("1.0.0", installed);
  // Builds a layout whose second node has a single key of interest, so a case differs from the
  // others only in kind, key and value.
  const auto node = [](std::string_view kind, std::string_view key, std::string_view value) {
    return fmt::format(
        R"({{"nodes": [{{"kind": "node", "parent": 0}}, {{"kind": "{}", "parent": 0, "{}": "{}"}}]}})", kind,
        key, value);
  };
  std::string effect = baked("gres/particles/01.plist");
  effect.replace(effect.find("stars_1.png"), 11, "no_such_frame.png");
  std::string sheet = baked("gres/img/login.plist");
  sheet.replace(sheet.find("login.1.png"), 11, "none.png");
  // Each case holds the path published, its text and the missing name as the message gives it. A
  // sheet or a font looks for its pages in its own folder, so none.png becomes gres/img/none.png
  // or gres/font/none.png. A table column listed in tableNames gets its folder put before the
  // value, while other table values are looked up as written: back.png under icon fails although
  // gres/pic/back.png is installed.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"gres/A.json", node("sprite", "picture", "gres/pic/none.png"), "gres/pic/none.png"},
      {"gres/A.json", node("button", "pressed", "none.png"), "none.png"},
      {"gres/A.json", node("label", "font", "gres/font/none.fnt"), "gres/font/none.fnt"},
      {"gres/A.json", node("particles", "file", "gres/particles/none.plist"), "gres/particles/none.plist"},
      {"gres/A.json",
       R"({"nodes": [{"kind": "sprite", "parent": 0}], "tracks": [{"node": 0, "property": "picture",
           "keys": [[0, "login_icon_1001.png"], [9, "none.png"]]}]})",
       "none.png"},
      {"frames.json", R"({"login_icon_1001.png": "gres/img/a.plist", "none.png": "gres/img/a.plist"})",
       "none.png in gres/img/a.plist"},
      {"gres/img/a.plist", sheet, "gres/img/none.png"},
      {"gres/font/a.fnt", baked("gres/font/font_dibao_1.fnt") + "page id=1 file=\"none.png\"\n",
       "gres/font/none.png"},
      {"gres/font/num_x.FNT", baked("gres/font/font_dibao_1.fnt") + "page id=1 file=\"none.png\"\n",
       "gres/font/none.png"},
      {"gres/particles/01.plist", effect, "no_such_frame.png"},
      {"gres/particles/02x.PLIST", effect, "no_such_frame.png"},
      {"gres/dat/a.json", R"([{"id": 1, "icon": "login_icon_1001.png", "more": [{"pic": "none.JPG"}]}])",
       "none.JPG"},
      {"gres/dat/a.json", R"([{"icon": "back.png"}])", "back.png"},
      {"gres/dat/heads.json", R"([{"id": 1, "icon_str": "back.PNG"}])", "gres/pic/back.PNG"},
      {"gres/dat/heads.json", R"([{"id": 1, "icon_str": "font_dibao_1.png"}])", "gres/pic/font_dibao_1.png"},
      {"gres/dat/heads.json", R"([{"id": 1, "icon_str": "back"}])", "gres/pic/back"},
      {"gres/dat/themes.json", R"([{"id": 1, "music": {"back": "", "win": "back.png"}}])",
       "gres/audio/back.png"},
  };
  int round = 0;
  for (const auto& [path, text, missing] : cases) {
    publish(fmt::format("1.{}.0", ++round), {{path, text}});
    EXPECT_EQ(update().back(), UpdateFailed) << path;
    const auto error = std::ranges::find(events, UpdateError, &engine::UpdateEvent::code);
    ASSERT_NE(error, events.end()) << path;
    EXPECT_EQ(error->assetId, path);
    // For example, back.PNG in the icon_str column is reported as gres/pic/back.PNG, because the
    // installed file ends in lower case.
    EXPECT_EQ(error->message, fmt::format("names {}, which is not found", missing));
    restart();
    EXPECT_EQ(version(), "1.0.0") << path;
  }
  // An installed file that the update leaves as it is still gives its names: here the new index lacks a frame
  // that an installed layout shows.
  publish("1.99.0", {{"frames.json", "{}"}});
  EXPECT_EQ(update().back(), UpdateFailed);
  const auto error = std::ranges::find(events, UpdateError, &engine::UpdateEvent::code);
  ASSERT_NE(error, events.end());
  // The error falls on the installed layout that shows the frame, not on the new index that
  // dropped it.
  EXPECT_EQ(error->assetId, "gres/Shown.json");
  EXPECT_EQ(error->message, "names login_icon_1001.png, which is not found");

  // The same kinds of names now resolve: a full path where no folder is added, a bare name where
  // the column adds one, and a sound that arrives in this very update. An empty name asks for
  // nothing.
  publish("2.0.0",
          {{"gres/A.json", node("sprite", "picture", "gres/pic/back.png")},
           {"gres/B.json", node("label", "font", "gres/font/a.fnt")},
           {"gres/dat/a.json", R"([{"icon": "gres/pic/back.png"}, {"icon": "login_icon_1001.png"}])"},
           {"gres/dat/heads.json", R"([{"id": 1, "icon_str": "back.png"}, {"icon_str": ""}])"},
           {"gres/dat/themes.json", R"([{"music": {"back": "", "win": "win.mp3"}}])"},
           {"gres/audio/win.mp3", "sound"}});
  EXPECT_EQ(update().back(), Finished) << events.at(events.size() - 2).message;
}

// Checking and writing the files are the work queue's, so the updater's poll never waits for them.
TEST_F(AssetUpdateTest, ChecksAndWritesOnTheWorkQueueAndTellsOfThemAsTheyAreDone) {
  WorkQueue checkers(1);
  // The queue has one worker, and this first job blocks it until the semaphore is released.
  // Whatever the store posts afterwards has to wait behind it.
  std::binary_semaphore held(0);
  checkers.post([&held] { held.acquire(); });
  restart(&checkers);
  publish("1.1.0", {{"gres/a.mp3", "new a"}, {"gres/b.mp3", "new b"}});
  server.takeVisits();
  const auto updater = store->createUpdater();
  std::vector<Code> heard;
  updater->update([&](const engine::UpdateEvent& event) {
    heard.push_back(event.code);
    if (event.code == Finished) {
      EXPECT_EQ(event.percent, 100);
    }
  });
  std::size_t visits = 0;
  ASSERT_TRUE(eventually([&] {
    http.poll();
    updater->poll();
    // Each call takes the visits away, so they are added up: one for the manifest and one for each
    // of the two files.
    return (visits += server.takeVisits().size()) == 3;
  }));
  // Both files have been requested, but with the worker blocked ten more polls must neither report
  // a file nor put the new version in use.
  for (int frame = 0; frame < 10; ++frame) http.poll(), updater->poll();
  EXPECT_THAT(heard, ElementsAre(NewVersionFound));
  EXPECT_EQ(version(), "1.0.0");

  held.release();
  ASSERT_TRUE(eventually([&] { return http.poll(), updater->poll(), heard.back() == Finished; }));
  EXPECT_EQ(std::ranges::count(heard, AssetUpdated), 2);
  // The new content is visible through the same store, without a restart.
  EXPECT_EQ(content("gres/a.mp3"), "new a");
}

// A retry, or a newer update over the one in use, finds files at hand, and looks for them on the work queue
// too: hashing them, or copying them from the update in use, may take longer than many frames.
TEST_F(AssetUpdateTest, LooksForFilesAtHandOnTheWorkQueue) {
  publish("1.1.0", {{"gres/a.mp3", "new a"}});
  ASSERT_EQ(update().back(), Finished);
  WorkQueue checkers(1);
  std::binary_semaphore held(0);
  checkers.post([&held] { held.acquire(); });
  restart(&checkers);
  publish("1.2.0", {{"gres/a.mp3", "new a"}, {"gres/b.mp3", "new b"}});
  // Counts the copies of a.mp3 among the kept versions, which shows from outside whether the file
  // has been carried into the new one yet.
  const auto copies = [this] {
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "update/versions"))
      found += entry.path().filename() == "a.mp3" ? 1 : 0;
    return found;
  };
  server.takeVisits();
  const auto updater = store->createUpdater();
  std::vector<Code> heard;
  updater->update([&](const engine::UpdateEvent& event) { heard.push_back(event.code); });
  // Only b.mp3 has to come from the server, since version 1.1.0 already holds the same a.mp3. This
  // call also takes that visit away, so the later check for no downloads covers what came after
  // it.
  ASSERT_TRUE(eventually([&] { return http.poll(), updater->poll(), downloads().size() == 1; }));
  for (int frame = 0; frame < 10; ++frame) http.poll(), updater->poll();
  // The single copy belongs to the version in use. A second one here would mean that the copying
  // was done in a poll and not on the queue.
  EXPECT_EQ(copies(), 1);
  EXPECT_THAT(heard, ElementsAre(NewVersionFound));

  held.release();
  ASSERT_TRUE(eventually([&] { return http.poll(), updater->poll(), heard.back() == Finished; }));
  EXPECT_EQ(copies(), 2);
  EXPECT_THAT(downloads(), testing::IsEmpty());
  restart();
  EXPECT_EQ(content("gres/a.mp3"), "new a");
  EXPECT_EQ(content("gres/b.mp3"), "new b");
}

// Each file is in bounds, but all of them together would fill the disk, and their checks the memory.
TEST_F(AssetUpdateTest, AnUpdateLargerThanAllowedIsRefusedBeforeAnythingIsFetched) {
  // Declares files of the largest size allowed without serving any, as the total can be judged
  // from the manifest alone. Hashing the number gives each file its own checksum.
  const auto manifestOfSizes = [](std::size_t count) {
    std::string assets;
    for (std::size_t file = 0; file < count; ++file) {
      assets += fmt::format(R"({}"gres/{}.mp3": {{"size": {}, "sha256": "{}"}})", file == 0 ? "" : ",", file,
                            Manifest::kMaxAssetBytes, sha256(std::to_string(file)));
    }
    return fmt::format(R"({{"version": "1.1.0", "assets": {{{}}}}})", assets);
  };
  // The total of 512 MiB holds eight files of 64 MiB, so one more makes the 576 MiB of the
  // message.
  server.serve(kManifestPath, {manifestOfSizes(Manifest::kMaxTotalBytes / Manifest::kMaxAssetBytes + 1)});
  EXPECT_THAT(update(), ElementsAre(UpdateError, UpdateFailed));
  EXPECT_EQ(events[0].assetId, "project.manifest");
  EXPECT_EQ(events[0].message, "the update holds 576 MiB, more than the 512 MiB that one may");
  EXPECT_THAT(downloads(), testing::IsEmpty());

  server.serve(kManifestPath, {manifestOfSizes(Manifest::kMaxTotalBytes / Manifest::kMaxAssetBytes)});
  // Eight files reach the bound exactly and are let through. Only the first event counts here,
  // because the files themselves are not on the server.
  EXPECT_EQ(update().at(0), NewVersionFound);
}

TEST_F(AssetUpdateTest, ReportsEachWayInWhichItCannotBegin) {
  // Nothing has been published yet, so the request for the manifest itself fails.
  EXPECT_THAT(update(), ElementsAre(ManifestDownloadFailed));
  publish("1.1.0", {{"../escape.png", "x"}});
  EXPECT_THAT(update(), ElementsAre(ManifestParseFailed));
  EXPECT_EQ(events[0].message, R"("../escape.png" is not a data file inside the game's folder)");
  // The refusal names the file and the bound that it is over.
  publish("1.1.0", {{"gres/dat/big.json", std::string(Manifest::kMaxTextAssetBytes + 1, ' ')}});
  EXPECT_THAT(update(), ElementsAre(ManifestParseFailed));
  EXPECT_EQ(events[0].message,
            "gres/dat/big.json has 1048577 bytes, more than the 1 MiB that a file parsed whole may have");

  publish("1.1.0", {{"gres/a.mp3", "new a"}});
  {
    // Holds the lock as a second running copy would. The new version is still found, but the
    // update cannot go on, and the lock is given up at the end of this block.
    const FolderLock otherCopy(folder / "update/versions", FolderLock::IfTaken::Fail);
    EXPECT_THAT(update(), ElementsAre(NewVersionFound, UpdateError, UpdateFailed));
  }
  // One update folder is in fact a plain file and the other is an empty path, so neither can take
  // any files.
  for (const auto& unusable : {folder.write("a file", ""), std::filesystem::path()}) {
    store.emplace(folder / "res", unusable, http, server.url("/api/"), tableNames);
    EXPECT_THAT(update(), ElementsAre(NewVersionFound, UpdateError, UpdateFailed));
  }
  // The store was built while the manifest existed and is not restarted, so this also shows that
  // the manifest is read after that.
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
      // Fails if an event still arrives after the listener has destroyed the updater.
      EXPECT_TRUE(updater);
      // Destroys the updater while its own call to the listener is still running, so nothing of it
      // may be touched once the listener returns.
      if (event.code == last) updater.reset();
    });
    // Only the client is polled, because the updater may vanish during any of these calls.
    ASSERT_TRUE(eventually([&] { return http.poll(), !updater; }));
    // An update that was dropped before Finished changes nothing in use. Only the third round,
    // 2.3, reaches its end and shows its text.
    EXPECT_EQ(content("gres/a.mp3"), last == Finished ? text : "old a");
  }
  // The two abandoned versions have left no folder behind, so only the finished one remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "update/versions"), {}), 1);
}

}  // namespace
}  // namespace platform
