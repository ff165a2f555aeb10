// One game on the lobby's pages: its picture and, over that, its animated icon with the lock and the badges.
#pragma once

#include <optional>

#include "app/views/View.h"
#include "protocol/LobbyGame.h"

namespace app::lobby {

class GameTile final : public engine::Node {
public:
  static constexpr int kLockTag = 1010;

  GameTile(engine::Stage& stage, View& screen, protocol::LobbyGame game);

  /// Whether this version has the game's picture. Its animated icon may be missing, as for a game that only
  /// the server knows, unless the game is a slot machine of this version: that is a fault of ours, and it is
  /// reported as missing when the tile is built.
  static bool canShow(MyApp& app, const protocol::LobbyGame& game);

  /// Fills a free place on the last page; gives the new tile's button.
  static engine::Widget& addComingSoon(engine::Node& page);

  /// As it was when the tile was built.
  const protocol::LobbyGame& game() const { return game_; }
  engine::Widget& button() const { return button_; }

  bool isLocked() const { return lockLayer() != nullptr; }
  void shakePadlock();
  /// The icon stays still until the lobby is built again.
  void unlock();

  /// Counts the jackpot badge, if the tile has one, to the amount in a newer record of its game.
  void updateJackpot(const protocol::LobbyGame& game);
  /// An icon's particles would smear across the screen while its page is dragged.
  void stopParticles();
  void startParticles();

private:
  engine::Widget& createRecommendItem1(MyApp& app);
  std::optional<engine::Layout> createGameAnimation(MyApp& app);
  void addVipBadge();
  void addLineStrip();
  void addLockLayer();
  void addJackpotBadge(View& screen);
  engine::Node* lockLayer() const { return icon_ != nullptr ? icon_->childByTag(kLockTag) : nullptr; }

  protocol::LobbyGame game_;
  engine::Widget& button_;
  /// All of these are null on a tile without an icon.
  engine::Node* icon_ = nullptr;
  engine::Node* particles_ = nullptr;
  engine::Label* jackpotLabel_ = nullptr;
  Amount jackpot_ = 0;  ///< What the label last counted to.
  std::string particleFile_;
};

}  // namespace app::lobby
