/*
 * Builds the pages of game tiles from mPlaysRecommend, four to a page, and passes later news on to
 * the tiles. The pages own the tiles, while tiles_ holds plain pointers to them in the order
 * shown, so both must be emptied and filled together. Jackpots and unlocks find their tile by the
 * game's id. A tap joins the game, or shakes the padlock if the tile is locked.
 */
#include "app/views/lobby/GamePages.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/Usage.h"
#include "app/views/lobby/GameTile.h"
#include "app/views/lobby/Roulettes.h"
#include "engine/Nodes.h"
#include "engine/core/Log.h"

namespace app::lobby {
namespace {

using Phase = engine::Touch::Phase;
using protocol::PlayKind;

constexpr std::size_t kTilesPerPage = 4;
constexpr float kPageMargin = 23;
constexpr float kTileGap = 25;
constexpr std::string_view kFirstEntry = "Enter";

// For a button 200 wide, slot 0 lies at 23 and slot 2 at 23 + 2 * 225 = 473.
engine::Vec2 placeOf(std::size_t slot, const engine::Node& button) {
  return {kPageMargin + (button.size().width + kTileGap) * static_cast<float>(slot), 0};
}

}  // namespace

GamePages::GamePages(View& screen) : screen_(screen), pageView_(screen.pages("pageView")) {
  screen.onButton("leftPageBtn", [this] { pageView_.scrollToPage(pageView_.currentPage() - 1); });
  screen.onButton("rightPageBtn", [this] { pageView_.scrollToPage(pageView_.currentPage() + 1); });
  pageView_.onTouch([this](const engine::Touch& touch) { pageViewEventType(touch.phase); });
  pageView_.setBounce(true);
}

void GamePages::updateLobbyView() {
  // Some rooms come back without a fresh list. An unlock that no level-up box has yet to announce is done
  // with.
  User& user = screen_.user();
  // Ids left in user.lock would otherwise be taken for news by the next updateUnlock(). While
  // rewards are still waiting to be shown they are kept.
  if (screen_.netData().openGamesReached() && user.lvUpRewards.empty()) user.lock.clear();

  pageView_.removeAllItems();
  // The pointers have lost their tiles with the pages above, so they are dropped before anything
  // can walk through them.
  tiles_.clear();
  engine::Node* page = nullptr;
  for (const auto& game : screen_.netData().mPlaysRecommend) {
    if (game->playID == PlayKind::Roulette) continue;
    if (!GameTile::canShow(screen_.getApp(), *game)) {
      engine::log("The server listed game {}, whose tile this version cannot show", game->id);
      continue;
    }
    // The slot follows from the tiles built so far and not from the place in the list, so skipped
    // games leave no gap. The fifth tile gets slot 0 and with it a new page.
    const std::size_t slot = tiles_.size() % kTilesPerPage;
    if (slot == 0) page = &pageView_.addItem();
    addTile(page->add<GameTile>(screen_, *game), slot);
  }
  // Fills up the last page: after 5 tiles, places 5, 6 and 7 become slots 1, 2 and 3. With no
  // tiles, or a full last page, the loop does not run, so page is not used while it is null.
  for (std::size_t place = tiles_.size(); place % kTilesPerPage != 0; ++place) {
    engine::Widget& filler = GameTile::addComingSoon(*page);
    filler.setPosition(placeOf(place % kTilesPerPage, filler));
  }
}

void GamePages::addTile(GameTile& tile, std::size_t slot) {
  tile.setPosition(placeOf(slot, tile.button()));
  // The tile's button passes its touches on as well, so that a swipe begun on a tile stops the
  // particles just like one begun on the page.
  tile.button().onTouch([this](const engine::Touch& touch) { pageViewEventType(touch.phase); });
  tile.button().onClick([this, &tile] { onTileTapped(tile); });
  tiles_.push_back(&tile);
}

void GamePages::updateJackpot() {
  for (const auto& game : screen_.netData().mPlaysRecommend) {
    if (game->playID != PlayKind::Slots) continue;
    for (GameTile* tile : tiles_) {
      // The list may hold games without a tile, and its entries may be newer than the copy a tile
      // keeps, so the ids are compared and the fresh entry is handed over.
      if (tile->game().id == game->id) tile->updateJackpot(*game);
    }
  }
}

void GamePages::updateUnlock() {
  std::vector<int>& opened = screen_.user().lock;
  for (GameTile* tile : tiles_) {
    if (ex::hasMapData(opened, tile->game().id)) tile->unlock();
  }
  // Each unlock is announced once; ids without a tile are dropped too.
  opened.clear();
}

// A single page keeps its right button.
void GamePages::showPageButtons() {
  const int page = pageView_.currentPage();
  screen_.node("leftPageBtn").setVisible(page > 0);
  // With 3 pages the right button shows on pages 0 and 1 and is hidden on page 2.
  screen_.node("rightPageBtn").setVisible(page == 0 || page < pageView_.pageCount() - 1);
}

// Particles rest while a finger moves and return when it lifts. Moves and ends may repeat, which
// the tile's own methods allow for.
void GamePages::pageViewEventType(Phase type) {
  for (GameTile* tile : tiles_) {
    if (type == Phase::Moved) tile->stopParticles();
    if (type == Phase::Ended || type == Phase::Cancelled) tile->startParticles();
  }
}

void GamePages::onTileTapped(GameTile& tile) {
  screen_.playSound("common_button.mp3");
  if (tile.isLocked()) {
    screen_.playSound("unlock.mp3");
    return tile.shakePadlock();
  }
  join(tile);
  reportFirstEntry();
}

void GamePages::join(const GameTile& tile) {
  const protocol::LobbyGame& game = tile.game();
  NetData& net = screen_.netData();
  // The room's address is stored before the join is sent, so it is in place when the answer comes.
  net.mRoomUrl = game.url;
  if (game.playID != PlayKind::Roulette) return net.sendJointGame(game.id, game.playID);
  net.mPlayID = game.playID;
  net.mGameID = game.id;
  screen_.open<Roulettes>(Roulettes::kZ);
}

void GamePages::reportFirstEntry() {
  if (screen_.config().counter(kFirstEntry) == 0) countUse(screen_.getApp(), kFirstEntry);
}

}  // namespace app::lobby
