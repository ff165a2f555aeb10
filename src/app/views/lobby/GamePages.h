// The lobby's pages of game tiles. They are built once; later replies only move jackpots and lift locks.
#pragma once

#include <vector>

#include "app/views/View.h"

namespace app::lobby {

class GameTile;

class GamePages {
public:
  explicit GamePages(View& screen);

  void updateLobbyView();
  void updateJackpot();
  /// Lifts the locks of the games that the last level-up has opened.
  void updateUnlock();
  void showPageButtons();

private:
  void addTile(GameTile& tile, std::size_t slot);
  void pageViewEventType(engine::Touch::Phase type);
  void onTileTapped(GameTile& tile);
  void join(const GameTile& tile);
  void reportFirstEntry();

  View& screen_;
  engine::PageView& pageView_;
  std::vector<GameTile*> tiles_;
};

}  // namespace app::lobby
