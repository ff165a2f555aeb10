#include <climits>

#include <gmock/gmock.h>

#include "platform/ScratchFolder.h"
#include "platform/Surroundings.h"
#include "platform/assets/AssetFolders.h"
#include "platform/system/Folders.h"
#include "platform/system/SeededRandom.h"
#include "platform/system/SystemBrowser.h"

namespace platform {
namespace {

TEST(SeededRandom, RepeatsForASeedAndCoversItsWholeRange) {
  SeededRandom random(7);
  const int first = random.between(INT_MIN, INT_MAX);
  std::set<int> seen;
  for (int draw = 0; draw < 200; ++draw) seen.insert(random.between(-1, 2));
  EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 2));
  EXPECT_EQ(random.between(5, 4), 5);
  random.seed(7);
  EXPECT_EQ(random.between(INT_MIN, INT_MAX), first);
}

TEST(SystemBrowser, HandsOverWebAddressesUntouchedAndNothingElse) {
  const ScratchFolder folder;
  const auto opener = folder.write("opener", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.log\"\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  SystemBrowser browser(opener);
  for (const char* refused : {"file:///etc/passwd", "--help", "", "https://a.example/ b"})
    browser.open(refused);
  const std::string address = "https://a.example/?a=$(id)&b=`id`;c";
  browser.open(address);
  EXPECT_TRUE(eventually([&] { return readFile(folder / "opener.log") == address + "\n"; }));
}

TEST(UserFolders, FollowXdgUnlessOneIsChosen) {
  const ScopedVariable home("HOME", "/home/ann");
  const ScopedVariable config("XDG_CONFIG_HOME", "/conf");
  const ScopedVariable data("XDG_DATA_HOME", "relative/and/so/ignored");
  EXPECT_EQ(UserFolders::find().settings, "/conf/spinhall");
  EXPECT_EQ(UserFolders::find().data, "/home/ann/.local/share/spinhall");
  EXPECT_EQ(UserFolders::find("/games").settings, "/games");
}

// Older versions made every folder open to other users.
TEST(UserFolders, TheGamesOwnAreClosedToOthersAndAChosenOneIsLeftAsItIs) {
  namespace fs = std::filesystem;
  const ScratchFolder folder;
  const ScopedVariable config("XDG_CONFIG_HOME", (folder / "config").string());
  const ScopedVariable data("XDG_DATA_HOME", (folder / "data").string());
  const auto openToAll = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                         fs::perms::others_read | fs::perms::others_exec;
  for (const char* made : {"config/spinhall", "data/spinhall/update/versions/0123", "chosen"}) {
    fs::create_directories(folder / made);
  }
  for (const auto& entry : fs::recursive_directory_iterator(folder.path())) fs::permissions(entry, openToAll);

  UserFolders::find().keepOwnPrivate();
  UserFolders::find(folder / "chosen").keepOwnPrivate();
  const AssetFolders assets(folder / "installed", UserFolders::find().data / "update");

  for (const char* own : {"config/spinhall", "data/spinhall", "data/spinhall/update/versions/0123"}) {
    EXPECT_EQ(fs::status(folder / own).permissions(), fs::perms::owner_all) << own;
  }
  for (const char* others : {"config", "data", "chosen"})
    EXPECT_EQ(fs::status(folder / others).permissions(), openToAll) << others;
}

}  // namespace
}  // namespace platform
