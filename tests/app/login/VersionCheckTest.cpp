#include <nlohmann/json.hpp>

#include "engine/Nodes.h"
#include "platform/ScratchFolder.h"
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
    game.emplace(drive::Options{.loginUrl = server->apiAddress(), .dataDir = newer / "device"});
    game->untilShown("updateBtn");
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

}  // namespace
}  // namespace app::login
