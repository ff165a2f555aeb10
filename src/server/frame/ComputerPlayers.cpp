/*
 * Makes player records out of a table of identities, without storing them. An id is a row's
 * position added to kFirstId, so recall finds the same name and face from the id alone. invent
 * chooses an id that is not present and hands it to recall, which lifts the levels to what the
 * game asks and lets inventPast draw wealth and statistics to suit the stake.
 */
#include "server/frame/ComputerPlayers.h"

#include <algorithm>
#include <set>

namespace server {
namespace {

// The id of the table's first row; 500'003 is thus the third. Reordering the rows gives the ids
// other faces.
constexpr PlayerId kFirstId = 500'001;

}  // namespace

ComputerPlayers::ComputerPlayers(const std::filesystem::path& tableFolder, const GameCatalog& games,
                                 const Progression& progression)
    : games_(games),
      progression_(progression),
      identities_(protocol::Table<Identity>::load(tableFolder / "computerPlayers.json")) {}

Player ComputerPlayers::invent(Random& random, int gameId, Amount stake,
                               const std::vector<PlayerId>& present) const {
  std::vector<PlayerId> absent;
  std::set<int> faces;
  for (PlayerId id = kFirstId; id < kFirstId + std::ssize(identities_); ++id) {
    if (std::ranges::find(present, id) == present.end()) {
      absent.push_back(id);
    } else {
      // Only computer players add their faces here; the avatars of other ids in `present` are not
      // looked at.
      faces.insert(identityOf(id).avatar);
    }
  }
  const auto isLookalike = [&](PlayerId id) { return faces.contains(identityOf(id).avatar); };
  // Lookalikes are dropped only if somebody else is left to pick.
  if (!std::ranges::all_of(absent, isLookalike)) std::erase_if(absent, isLookalike);
  // With the whole table present, the first identity appears a second time, as pick needs a list
  // that is not empty.
  return recall(random, absent.empty() ? kFirstId : random.pick(absent), gameId, stake);
}

const ComputerPlayers::Identity& ComputerPlayers::identityOf(PlayerId id) const {
  return identities_.rows().at(static_cast<std::size_t>(id - kFirstId));
}

Player ComputerPlayers::recall(Random& random, PlayerId id, int gameId, Amount stake) const {
  const Identity& identity = identityOf(id);
  const Game* game = games_.find(gameId);
  Player player{
      .id = id,
      .name = identity.name,
      .avatar = identity.avatar,
      .country = identity.country,
      .level = std::max(identity.level, game ? game->level : 1),
      .vipLevel = std::max(identity.vipLevel, game ? game->vipLevel : 1),
  };
  // A stake of 0 becomes 1, since below needs at least 1.
  inventPast(random, player, gameId, std::max(stake, Amount{1}));
  return player;
}

void ComputerPlayers::inventPast(Random& random, Player& player, int gameId, Amount stake) const {
  // Needs the levels set already. Where a maximum is missing, below(1) makes the experience 0.
  const protocol::UserInfo shown = progression_.describe(player);
  player.exp = random.below(shown.expMax.value_or(1));
  player.vipExp = random.below(shown.vipExpMax.value_or(1));
  // A stake of 100 gives 15,000 to 150,099 chips.
  player.chips = stake * random.between(150, 1500) + random.below(stake);

  const Amount rounds = Amount{player.level} * random.between(40, 90);
  protocol::GameStatistics row{
      .allRound = rounds,
      .allWin = rounds * random.between(28, 45) / 100,
      .allWinMoney = rounds * stake * random.between(85, 110) / 100,
      .maxNumRound = stake * random.between(8, 30),
  };
  player.wins = row.allWinMoney;
  player.statistics = {row};
  // The same figures go in twice, first without a game id and then under this game, as if it were
  // the only one played.
  row.gameId = gameId;
  player.statistics.push_back(row);
}

}  // namespace server
