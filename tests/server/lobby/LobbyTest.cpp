#include "protocol/Table.h"
#include "server/ServerFixture.h"
#include "server/frame/Hall.h"

namespace server {
namespace {

using namespace protocol;
using namespace std::chrono_literals;
using testing::ElementsAre;

/// Rooms that charge for a seat and only remember who has one.
class CountingRooms : public RoomService {
public:
  static constexpr Amount kEntryCost = 100;

  explicit CountingRooms(Door door) : door_(door) {}

  Door door() const override { return door_; }
  // Marks the listing with the game's id, so a test can tell which game a tile was resolved to.
  void describe(const Game& game, LobbyGame& listing) override { listing.others.bet = game.id; }
  void leave(Player& player) override { seated.erase(player.id); }

  RoomId join(Player& player, const Game& game) override {
    // The debit comes before the seat is recorded, so a refused player neither pays nor appears in
    // `seated`.
    if (!player.debitChips(kEntryCost)) throw Refusal("Too poor.", Flag::CannotPayEntry);
    seated.insert(player.id);
    return game.id;
  }

  std::set<PlayerId> seated;

private:
  Door door_;
};

class InTheLobby : public ServerFixture {
protected:
  InTheLobby() {
    // The hall gets plain pointers to the two members below, which are already built when this
    // body runs. The whole map is replaced, so a game not named here, such as 8, has no rooms.
    server().transact([this](Hall& hall) {
      hall.rooms = {{1, &reels}, {5, &reels}, {6, &wheels}, {7, &wheels}, {102, &wheels}, {103, &wheels}};
    });
  }

  // Asks the server anew each time, so edits to the player show. The table is a temporary: use
  // what `find` gives within the same expression.
  Table<LobbyGame> games() { return Table(call<GetLobbyInfo>().recommendGames); }

  CountingRooms reels{"reels"};
  CountingRooms wheels{"wheels"};
};

TEST_F(InTheLobby, ANewcomerFindsFourThemesOpenAndRouletteOnTheFirstPage) {
  std::vector<int> openTiles;
  std::vector<int> lockedTiles;
  for (const LobbyGame& game : enter(me).games) {
    if (game.playID == PlayKind::Slots) (game.isLocked() ? lockedTiles : openTiles).push_back(game.id);
  }
  // The rest follow the game list, whatever themes it has.
  std::vector<int> freeTiles;
  std::vector<int> levelledTiles;
  server().transact([&](Hall& hall) {
    for (const Game& game : hall.games) {
      if (game.kind != PlayKind::Slots) continue;
      (game.level > 1 || game.vipLevel > 1 ? levelledTiles : freeTiles).push_back(game.id);
    }
  });
  // Stops the test here if there are fewer than four, since the next line steps four past the
  // beginning.
  ASSERT_GE(openTiles.size(), 4U);
  EXPECT_THAT(std::vector(openTiles.begin(), openTiles.begin() + 4), ElementsAre(1, 2, 3, 1014));
  // Compares order as well as content, so the lobby has to list its tiles in the order of the game
  // list.
  EXPECT_EQ(openTiles, freeTiles);
  EXPECT_EQ(lockedTiles, levelledTiles);
  EXPECT_EQ(games().find(1013)->type, GameType::Tournament);
  EXPECT_EQ(games().find(7)->type, GameType::Tournament);
}

TEST_F(InTheLobby, TheRouletteTilesLeadToTheRouletteGames) {
  for (const auto& [tile, game] : {std::pair{1014, 6}, {1015, 7}}) {
    const JointGame::Reply joined = join(tile);
    EXPECT_EQ(joined.playID, PlayKind::Roulette);
    EXPECT_EQ(joined.gameID, game);
    EXPECT_THAT(joined.url, testing::EndsWith("/wheels/"));
    EXPECT_EQ(games().find(game)->playID, PlayKind::Roulette);
    EXPECT_EQ(call<GetGameInfo>({{}, tile}).info.value().others.bet, game);
  }
}

TEST_F(InTheLobby, TheTablePickerGetsTheTablesThatHaveRooms) {
  const auto idIs = [](int id) { return testing::Field(&LobbyGame::id, id); };
  EXPECT_THAT(call<GetPlayInfo>({{}, 6}).games, ElementsAre(idIs(6), idIs(102), idIs(103)));
  EXPECT_THAT(call<GetPlayInfo>({{}, 7}).games, ElementsAre(idIs(7)));
  EXPECT_EQ(call<GetPlayInfo>({{}, 8}).flag, Flag::Failed);
}

TEST_F(InTheLobby, AJoinNeedsTheLevelTheVipLevelAndTheEntry) {
  EXPECT_EQ(join(5).flag, Flag::LevelTooLow);
  EXPECT_EQ(join(103).flag, Flag::LevelTooLow);
  EXPECT_EQ(join(8).flag, Flag::Failed);
  editPlayer([](Player& player) {
    player.level = 2;
    player.vipLevel = 2;
    // Enough for exactly two entries: 200 falls to 100 with game 5 and to 0 with game 103, so game
    // 1 is refused for want of chips.
    player.chips = 2 * CountingRooms::kEntryCost;
  });
  EXPECT_FALSE(games().find(5)->isLocked());
  EXPECT_TRUE(join(5).ok());
  EXPECT_TRUE(join(103).ok());
  EXPECT_EQ(join(1).flag, Flag::CannotPayEntry);

  // The accepted join freed the stale seat; the refused one freed none.
  EXPECT_TRUE(reels.seated.empty());
  EXPECT_EQ(wheels.seated.size(), 1);
}

using FreeChipCycle = ServerFixture;

TEST_F(FreeChipCycle, EachOfTheFivePaysWhatWasAnnouncedAndOnlyWhenDue) {
  Amount previous = 0;
  for (int collected = 1; collected <= 5; ++collected) {
    const GetLobbyInfo::Reply before = call<GetLobbyInfo>();
    EXPECT_EQ(before.minReward, 0);
    // Each reward must exceed the one before it, and the first must exceed 0.
    EXPECT_GT(before.mrInfo.minRewardNum, std::exchange(previous, before.mrInfo.minRewardNum));

    const GetMinReward::Reply paid = call<GetMinReward>();
    EXPECT_EQ(paid.user.value().chips, before.user.value().chips + before.mrInfo.minRewardNum);
    // Counts 1, 2, 3, 4 and then 0, as the fifth collection begins the cycle again.
    EXPECT_EQ(paid.user->minRewardTimes, collected % 5);

    restart();
    // Stops one millisecond short. The early call still succeeds, but carries no user, pays
    // nothing and reports the 1 ms left; the wait at the end of the loop uses that up.
    wait(std::chrono::milliseconds(paid.minReward - 1));
    const GetMinReward::Reply early = call<GetMinReward>();
    EXPECT_TRUE(early.ok() && !early.user);
    EXPECT_EQ(early.minReward, 1);
    EXPECT_EQ(player().chips, paid.user->chips);
    wait(1ms);
  }
}

TEST_F(FreeChipCycle, TheThreeFiguresOfTheBoxMultiplyToTheTotal) {
  editPlayer([](Player& player) {
    player.level = 4;
    player.vipLevel = 2;
    player.freeChipsCollected = 2;
  });
  const MinRewardInfo info = enter(me).mrInfo;
  EXPECT_GT(info.vip, 1);
  // With two collected the third is next, hence the factor 3. The product is rounded to a whole
  // number of chips.
  EXPECT_EQ(info.minRewardNum, std::llround(info.chipsbonus * 3 * info.vip));
}

}  // namespace
}  // namespace server
