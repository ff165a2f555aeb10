/*
 * Holds the signed-in state and keeps it current between replies. Game lists from the server are
 * copied into shared records and sorted by type and state, and a per-frame task runs down the
 * tournament clocks in those same records. initNetEvt() starts that task together with the reply
 * listener, and removeNetEvt(), which the destructor also calls, ends both.
 */
#include "app/views/NetData.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/ReplyListener.h"

namespace app {
namespace {

using protocol::GameState;
using protocol::GameType;
using protocol::LobbyGame;

// Copies the games once into shared records; lists later filled from this one hold pointers to the
// same records.
GameList share(const std::vector<LobbyGame>& games) {
  GameList list;
  for (const LobbyGame& game : games) list.push_back(std::make_shared<LobbyGame>(game));
  return list;
}

// overTime is in milliseconds while the frame time is in seconds: a frame of 0.02 s takes off 20.
// Games without a match or an end time are left alone.
void countDown(LobbyGame& game, double seconds) {
  if (game.others.match && game.others.match->overTime) *game.others.match->overTime -= seconds * 1000;
}

}  // namespace

NetData::NetData(MyApp& app) : app_(app) {
  reset();
}

NetData::~NetData() {
  removeNetEvt();
}

void NetData::reset() {
  // Assigns the NetState base alone, so the listener, the countdown and levelWhenListed_ survive.
  static_cast<NetState&>(*this) = {};
  // Must follow the assignment above, which zeroes the time. The device clock stands in until a
  // reply brings a stamp.
  mSeverTime = app_.ports().clock.millisecondsSinceEpoch() / 1000;
  if (app_.host().isPhone()) return;
  // There is no host to tell of videos and friends.
  mWatching = true;
  mfacebookFriends = protocol::testFriends();
}

void NetData::initNetEvt() {
  if (listener_) return;
  listener_ = std::make_unique<ReplyListener>(app_);
  countdown_ = app_.stage().scheduler().everyFrame([this](double seconds) { countDownMatches(seconds); });
}

void NetData::removeNetEvt() {
  listener_.reset();
  countdown_.stop();
}

void NetData::countDownMatches(double seconds) {
  for (const auto& game : mMatchGamesRecommend) countDown(*game, seconds);
  for (const auto& game : mMatchGames) countDown(*game, seconds);
  // This list may also hold free games, hence the test of the type. Its records are copies of
  // their own, so no clock runs twice in a frame.
  for (const auto& game : mPlaysRecommend) {
    if (game->type == GameType::Tournament) countDown(*game, seconds);
  }
}

const LobbyGame* NetData::findGame(int id) const {
  const auto* found = ex::mapInfo(mAllGames, id, &LobbyGame::id);
  return found ? found->get() : nullptr;
}

bool NetData::isTournament(int id) const {
  const LobbyGame* game = findGame(id);
  return game && game->type != GameType::FreePlay;
}

void NetData::setRecommendedGames(const std::vector<LobbyGame>& games) {
  mPlaysRecommend = share(games);
  levelWhenListed_ = app_.user().lv;
}

bool NetData::openGamesReached() {
  bool opened = false;
  for (const auto& game : mPlaysRecommend) {
    // Listed at level 5 and now at 8, a locked game with lockLv 7 opens; one with 5 stays as the
    // server sent it, and one with 9 is still out of reach.
    if (!game->isLocked() || game->lockLv <= levelWhenListed_ || game->lockLv > app_.user().lv) continue;
    game->lock = LobbyGame::kOpen;
    opened = true;
  }
  return opened;
}

void NetData::dealGameInfo(const std::vector<LobbyGame>& games) {
  mAllGames = share(games);
  mRelaxGames = mRelaxGamesRecommend = mMatchGames = mMatchGamesRecommend = {};
  for (const auto& game : mAllGames) {
    const auto is = [&](GameType type, GameState state) {
      return game->type == type && game->state == state;
    };
    // The last branch takes whatever the three tests leave over, not just recommended tournaments.
    GameList& list = is(GameType::FreePlay, GameState::Ordinary)      ? mRelaxGames
                     : is(GameType::FreePlay, GameState::Recommended) ? mRelaxGamesRecommend
                     : is(GameType::Tournament, GameState::Ordinary)  ? mMatchGames
                                                                      : mMatchGamesRecommend;
    list.push_back(game);
  }
  // Comes after the sorting, so these games can be found by id without entering the four lists.
  for (const auto& game : mPlaysRecommend) ex::mapPush(mAllGames, game);
}

void NetData::updateGameInfo(const LobbyGame& game) {
  if (auto* known = ex::mapInfo(mAllGames, game.id, &LobbyGame::id))
    *known = std::make_shared<LobbyGame>(game);
}

void NetData::setRoom(const protocol::JointGame::Reply& reply) {
  mPlayID = reply.playID;
  mGameID = reply.gameID;
  mRoomID = reply.roomID;
  mRoomUrl = reply.url;
}

void NetData::dealMailBox(std::vector<protocol::MailRecord> mails) {
  mMailBox = std::move(mails);
  // Orders by state first, then by rising id: (state 1, id 3), (0, 9), (0, 4) becomes ids 4, 9, 3.
  std::ranges::stable_sort(mMailBox, {}, [](const auto& mail) { return std::pair(mail.state, mail.id); });
}

// Changes the mail in place without sorting again, so it keeps its position until the next
// dealMailBox(). An unknown id changes nothing.
void NetData::setMailState(std::int64_t id, protocol::MailState state) {
  if (auto* mail = ex::mapInfo(mMailBox, id)) mail->state = state;
}

}  // namespace app
