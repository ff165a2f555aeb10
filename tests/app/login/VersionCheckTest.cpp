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

}  // namespace
}  // namespace app::login
