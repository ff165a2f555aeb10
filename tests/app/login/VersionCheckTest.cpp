#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/Nodes.h"
#include "platform/ScratchFolder.h"
#include "platform/assets/Manifest.h"
#include "platform/system/Files.h"
#include "server/http/HttpServer.h"
#include "support/GameTest.h"

namespace app::login {
namespace {

using VersionCheck = support::GameTest;

TEST_F(VersionCheck, IsRepeatedUntilItIsAnswered) {
  script("fail checkVersion 2");
  game.wait(5.9);
  EXPECT_TRUE(game.isShown("hotupdateSp"));
  EXPECT_EQ(game.picture("hotupdateSp"), "login_no_server.png");
  game.wait(0.3);
  EXPECT_TRUE(game.isShown("touristBtn"));
}

TEST_F(VersionCheck, ANewPackageLeadsToTheStorePageWhateverTheFlag) {
  script(R"(patch checkVersion {"flag": 9, "state": 2})");
  script("until packageBtn\ntap packageBtn");
  EXPECT_THAT(lastHostArgs("openURL"), testing::ElementsAre(game.app().settings().mStorePageUrl));
  EXPECT_TRUE(game.isShown("updatePackage"));
}

TEST_F(VersionCheck, AnUpdateCanBeDeclinedOrTurnOutNeedless) {
  script(R"(always checkVersion {"state": 1})");
  script("until updateBtn\ntap updateBtn\nuntil touristBtn");
  game.restart();
  script("until noBtn\ntap noBtn");
  EXPECT_TRUE(game.stage().hasEnded());
}

/// Gives `relative`, below `root`, a place of its own where the folders above it are links to elsewhere.
void detach(const std::filesystem::path& root, const std::filesystem::path& relative) {
  std::filesystem::path here = root;
  for (auto part = relative.begin(); part != relative.end(); ++part) {
    here /= *part;
    if (!std::filesystem::is_symlink(here)) continue;
    const std::filesystem::path target = std::filesystem::read_symlink(here);
    std::filesystem::remove(here);
    if (std::next(part) == relative.end()) return;
    std::filesystem::create_directory(here);
    for (const auto& entry : std::filesystem::directory_iterator(target))
      std::filesystem::create_symlink(entry.path(), here / entry.path().filename());
  }
}

/// A real server whose resources are a version ahead and have one more file.
class AssetUpdate : public testing::Test {
protected:
  AssetUpdate() {
    std::filesystem::create_directory(newer / "res");
    std::filesystem::copy("res/server", newer / "res/server", std::filesystem::copy_options::recursive);
    std::filesystem::create_directory_symlink(std::filesystem::absolute("res/gres"), newer / "res/gres");
    manifest["version"] = "1.99.0";
    manifest["assets"]["added.json"] = manifest["assets"]["gres/LogoScene.json"];
    newer.write("res/added.json", content);
    newer.write("res/project.manifest", manifest.dump());
    server.emplace(server::Options{.resFolder = newer / "res"});
    startGame();
  }
  ~AssetUpdate() override { console(); }

  /// The newer version has this text in place of the installed file.
  void serve(const std::string& path, const std::string& text) {
    detach(newer / "res", path);
    newer.write("res/" + path, text);
    manifest["assets"][path] = {{"size", text.size()}, {"sha256", platform::sha256(text)}};
    newer.write("res/project.manifest", manifest.dump());
  }

  void startGame() {
    game.reset();
    console();
    testing::internal::CaptureStderr();
    isCapturing_ = true;
    game.emplace(drive::Options{.loginUrl = server->apiAddress(), .dataDir = newer / "device"});
    game->untilShown("updateBtn");
  }
  /// What the game has written to the console since it was started.
  std::string console() {
    if (std::exchange(isCapturing_, false)) {
      const std::string captured = testing::internal::GetCapturedStderr();
      std::cerr << captured;
      console_ += captured;
    }
    return console_;
  }

  /// Takes the update, and signs in as a guest on the screen that it brings.
  void updateAndSignIn() {
    game->tap("updateBtn");
    game->untilScreen("LogoScene");
    game->line().patch("entry", R"({"isSign": 0})");
    game->untilShown("touristBtn");
    game->wait(0.2);
    game->tap("touristBtn");
  }

  void retryUntilUpdated() {
    game->tap("againBtn");
    game->untilScreen("LogoScene");
    game->untilShown("touristBtn");
    EXPECT_EQ(game->stage().assets().read("res/added.json"), content);
  }

  platform::ScratchFolder newer;
  nlohmann::json manifest = nlohmann::json::parse(platform::readFile("res/project.manifest").value());
  std::string content = platform::readFile("res/gres/LogoScene.json").value();
  std::optional<server::HttpServer> server;
  std::optional<drive::Driver> game;

private:
  bool isCapturing_ = false;
  std::string console_;
};

TEST_F(AssetUpdate, ADamagedFileBringsTheRetryPanelAfterAPause) {
  newer.write("res/added.json", std::string(content.size(), 'x'));
  game->tap("updateBtn");
  game->wait(4.5);
  EXPECT_TRUE(game->isShown("updatebar"));
  EXPECT_FALSE(game->isShown("againBtn"));
  game->wait(1);
  EXPECT_FALSE(game->isShown("updatebar"));

  newer.write("res/added.json", content);
  retryUntilUpdated();
}

TEST_F(AssetUpdate, AnUnreadableManifestBringsTheRetryPanelAtOnce) {
  newer.write("res/project.manifest", "{");
  game->tap("updateBtn");
  game->wait(0.1);
  EXPECT_THAT(console(), testing::HasSubstr("The update's manifest is refused: it is no JSON object"));

  newer.write("res/project.manifest", manifest.dump());
  retryUntilUpdated();
}

/// Each file is refused before the switch, as a damaged download is, and the game starts as before.
class AFileThatDoesNotLoad : public AssetUpdate, public testing::WithParamInterface<std::string> {};

TEST_P(AFileThatDoesNotLoad, FailsTheUpdateAndLeavesTheInstalledFilesInUse) {
  const std::string& path = GetParam();
  const std::string installed = platform::readFile("res/" + path).value();
  serve(path, path.ends_with("LoginScene.json") ? R"({"nodes": [{"name": 5, "children": "x"}], "type": [[[[)"
                                                : installed.substr(0, installed.size() / 2));
  game->tap("updateBtn");
  game->untilShown("againBtn");
  EXPECT_THAT(console(), testing::HasSubstr("发生错误:更新失败:" + path + " the file does not load as"));

  startGame();
  EXPECT_EQ(game->stage().assets().read(path), installed);
  game->tap("updateBtn");
  game->untilShown("againBtn");
}

INSTANTIATE_TEST_SUITE_P(Files, AFileThatDoesNotLoad,
                         testing::Values("gres/LoginScene.json", "gres/pic/login_back.png",
                                         "gres/dat/itemConfig.json"));

TEST_F(AssetUpdate, AnUpdateThatTheGameCannotStartFromIsSetAsideAndOfferedAgain) {
  serve("gres/LoginScene.json", platform::readFile("res/gres/LoginScene.json").value() + " ");
  game->tap("updateBtn");
  game->untilScreen("LogoScene");
  game->untilShown("touristBtn");

  // As if the folder had been damaged since: the layout no longer parses.
  for (const auto& version : std::filesystem::directory_iterator(newer / "device/update/versions"))
    newer.write(std::filesystem::relative(version.path() / "gres/LoginScene.json", newer.path()), "{");
  startGame();
  EXPECT_THAT(console(),
              testing::HasSubstr("The asset update is set aside and the installed assets are used, "
                                 "as LoginScene could not be built from it"));
  EXPECT_EQ(game->app().ports().assets.createUpdater()->localVersion(), "1.0.0");
  game->tap("updateBtn");
  game->untilScreen("LogoScene");
}

/// The baked layout of that path, with its node `name` changed, or taken out where `change` is null.
std::string withNode(const std::string& path, const std::string& name,
                     const std::function<void(nlohmann::json&)>& change) {
  auto layout = nlohmann::json::parse(platform::readFile("res/" + path).value());
  auto& nodes = layout["nodes"];
  for (auto node = nodes.begin(); node != nodes.end(); ++node) {
    if ((*node)["name"] != name) continue;
    if (change)
      change(*node);
    else
      (*node)["name"] = name + "_gone";
    break;
  }
  return layout.dump();
}

void makeSprite(nlohmann::json& node) {
  node["kind"] = "sprite";
  node.erase("font");
}

/// Files that load, but name pictures that neither the update nor the installed files hold: each is refused
/// as a damaged file is, and the game starts on its installed files as before.
TEST_F(AssetUpdate, AFileThatNamesWhatTheSetLacksFailsTheUpdate) {
  std::string sheet = platform::readFile("res/gres/img/ani.plist").value();
  sheet.replace(sheet.find("ani.0.png"), 9, "ani.0_none.png");
  const std::string layout = withNode("gres/LoginScene.json", "login_back_1", [](nlohmann::json& node) {
    node["picture"] = "gres/pic/none_here.png";
  });
  // The first theme's stems, which the game completes with numbers: another theme's name, or the right one
  // in another case.
  const std::string themes = "gres/solt1/dat/gameInfoConfig.json";
  const auto withStem = [&themes](const char* member, const char* stem) {
    auto table = nlohmann::json::parse(platform::readFile("res/" + themes).value());
    table.at(0)[member] = stem;
    return table.dump();
  };
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"frames.json", "{}", ", which is not found"},
      {"gres/img/ani.plist", sheet, "gres/img/ani.plist names gres/img/ani.0_none.png, which is not found"},
      {"gres/LoginScene.json", layout,
       "gres/LoginScene.json names gres/pic/none_here.png, which is not found"},
      {themes, withStem("help_img", "solt_Nope_help_"),
       themes + " names res/gres/solt1/pic/solt_Nope_help_1.jpg, which is not found"},
      {themes, withStem("help_img", "SOLT_BACK_HELP_"),
       themes + " names res/gres/solt1/pic/SOLT_BACK_HELP_1.jpg, which is not found"},
      {themes, withStem("big_win", "solt_Nope_bigwin_"),
       themes + " names solt_Nope_bigwin_1.png, which is not found"},
      {themes, withStem("big_win", "Solt_bigwin_"), themes + " names Solt_bigwin_1.png, which is not found"},
  };
  for (const auto& [path, text, said] : cases) {
    const std::string installed = platform::readFile("res/" + path).value();
    serve(path, text);
    startGame();
    game->tap("updateBtn");
    game->untilShown("againBtn");
    EXPECT_THAT(console(), testing::HasSubstr("发生错误:更新失败:")) << path;
    EXPECT_THAT(console(), testing::HasSubstr(said)) << path;

    startGame();
    EXPECT_EQ(game->app().ports().assets.createUpdater()->localVersion(), "1.0.0") << path;
    EXPECT_EQ(game->stage().assets().read(path), installed) << path;
    serve(path, installed);
  }
}

/// An update that the game could not be built from is not taken again as it is: the retry panel comes at
/// once, at every try and after a restart, until the server offers another.
TEST_F(AssetUpdate, AnUpdateSetAsideIsNotTakenAgainUnchanged) {
  serve("gres/MainScene.json", withNode("gres/MainScene.json", "leftPageBtn", [](nlohmann::json& node) {
          node = {{"kind", "label"}, {"parent", 0}, {"name", "leftPageBtn"}, {"font", "gres/font/wenzi.fnt"}};
        }));
  updateAndSignIn();
  // The installed login screen asks again, and is offered the same update.
  game->untilShown("updateBtn");
  for (int start = 0; start < 2; ++start) {
    game->tap("updateBtn");
    game->wait(0.2);
    EXPECT_TRUE(game->isShown("againBtn"));
    const std::string said = console();
    if (start == 0) {
      EXPECT_THAT(said, testing::HasSubstr("as MainScene could not be built from it: the layout "
                                           "res.gres.MainScene has no button named \"leftPageBtn\""));
    }
    EXPECT_THAT(said, testing::HasSubstr("The asset update 1.99.0 is not taken again"));
    startGame();
  }

  manifest["version"] = "1.99.1";
  serve("gres/MainScene.json", platform::readFile("res/gres/MainScene.json").value());
  game->tap("updateBtn");
  game->untilScreen("LogoScene");
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

/// A box that cannot be built from an update does not open, with one console line however often it is asked
/// for; the game goes on, and from the next start the update is set aside.
TEST_F(AssetUpdate, ABoxThatCannotBeBuiltDoesNotOpenAndSetsTheUpdateAside) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"ShopBox", "chipsTxt", "shopBtn"},
      {"InfoBox", "userID", "userBtn"},
      // Looked up within a part of the box, the totals of the profile's statistics.
      {"InfoBox", "allround", "userBtn"},
  };
  int round = 0;
  for (const auto& [box, node, door] : cases) {
    const std::size_t before = console().size();
    const std::string path = "gres/" + box + ".json";
    const std::string installed = platform::readFile("res/" + path).value();
    manifest["version"] = fmt::format("1.99.{}", ++round);
    serve(path, withNode(path, node, box == "ShopBox" ? makeSprite : std::function<void(nlohmann::json&)>()));
    startGame();
    updateAndSignIn();
    game->untilScreen("MainScene");
    game->wait(1);
    for (int tap = 0; tap < 2; ++tap) {
      game->tap(door);
      game->wait(0.5);
      EXPECT_FALSE(game->find(box)) << box;
    }
    game->tap("taskInfoBtn");
    game->untilShown("TaskInfo");
    EXPECT_FALSE(game->stage().hasEnded());
    const std::string said = console().substr(before);
    EXPECT_EQ(
        occurrences(said, fmt::format(R"(the layout res.gres.{} has no label named "{}", so it is not shown)",
                                      box, node)),
        1)
        << said;
    EXPECT_EQ(occurrences(said, "The asset update is set aside from the next start, as res.gres." + box), 1);

    startGame();
    EXPECT_EQ(game->app().ports().assets.createUpdater()->localVersion(), "1.0.0") << box;
    EXPECT_EQ(game->stage().assets().read(path), installed) << box;
    serve(path, installed);
  }
}

}  // namespace
}  // namespace app::login
