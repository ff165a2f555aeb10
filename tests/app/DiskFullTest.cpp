// Orders that a full disk keeps the server from keeping: the player is told, in the game's own words, and
// plays on once there is room.
#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>

#include "roulette/RouletteTest.h"
#include "slots/SlotTest.h"
#include "support/FullDisk.h"

namespace app {
namespace {

using solt1::Outcome;
using testing::HasSubstr;

/// The player's folder on its disk. It comes before the game, whose server keeps its players there.
struct FolderOnItsDisk {
  FolderOnItsDisk() {
    std::string name = std::filesystem::temp_directory_path() / "spinhall-disk-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
    folder = name;
  }
  ~FolderOnItsDisk() { std::filesystem::remove_all(folder); }
  FolderOnItsDisk(const FolderOnItsDisk&) = delete;
  FolderOnItsDisk& operator=(const FolderOnItsDisk&) = delete;

  void fill() { disk.fill(); }
  void makeRoom() { disk.makeRoom(); }
  std::string toldTheDiskIsFull() const {
    return (folder / "server").string() + " is full: make room on it, then try again";
  }

  support::FullDisk disk;
  std::filesystem::path folder;
};

class OnAFullDisk : protected FolderOnItsDisk, public solt1::SlotTest {
protected:
  OnAFullDisk() : SlotTest({.dataDir = folder}) {}
};

class AtARouletteTableOnAFullDisk : protected FolderOnItsDisk, public roulette::RouletteTest {
protected:
  AtARouletteTableOnAFullDisk() : RouletteTest(1, folder) {}
};

TEST_F(OnAFullDisk, TheGuestIsToldAndSignsInOnceThereIsRoom) {
  script("until touristBtn\nwait 0.5");
  fill();
  game.tap("touristBtn");
  game.untilShown("TipsBox");
  EXPECT_THAT(game.text("TipsBox/tips"), HasSubstr(toldTheDiskIsFull()));
  game.wait(5);
  EXPECT_EQ(game.screen(), "LoginScene");

  makeRoom();
  game.tap("touristBtn");
  game.untilScreen("MainScene");
}

TEST_F(OnAFullDisk, ASpinWaitsWithTheDiskNamedAndIsPlayedOnceThereIsRoom) {
  enterRoom();
  stage(Outcome::Loss);
  const server::Amount chips = serverPlayer().chips;
  fill();
  game.tap("spinBtn");
  game.untilShown("poorNetwork");
  // A bet sent again at once would find the disk no emptier.
  EXPECT_EQ(sent("bet"), 1U);
  EXPECT_EQ(game.picture("poorNetwork/Image_1"), "disk_full.png");
  EXPECT_EQ(serverPlayer().chips, chips);

  makeRoom();
  game.tap("netgain");
  untilIdle();
  EXPECT_LT(serverPlayer().chips, chips);
  EXPECT_EQ(user().chips, serverPlayer().chips);

  // What the network loses is still told as the network's.
  stage(Outcome::Loss);
  game.line().fail("bet", 4);
  game.tap("spinBtn");
  game.untilShown("poorNetwork");
  EXPECT_EQ(game.picture("poorNetwork/Image_1"), "item_N_1031.png");
}

TEST_F(AtARouletteTableOnAFullDisk, ABetThatCannotBeKeptIsToldAndTakenOnceThereIsRoom) {
  enterRoom();
  const server::Amount chips = serverPlayer().chips;
  fill();
  bet(1, 101);
  game.untilShown("TipsBox");
  EXPECT_THAT(game.text("TipsBox/tips"), HasSubstr(toldTheDiskIsFull()));
  EXPECT_EQ(serverPlayer().chips, chips);

  // The next chip sends the whole list again, as the table shows it.
  makeRoom();
  bet(1, 101);
  game.wait(3.5);
  EXPECT_EQ(ownStacks(), (roulette::BetMap{{101, 2000}}));
  EXPECT_EQ(serverPlayer().chips, chips - 2000);
}

}  // namespace
}  // namespace app
