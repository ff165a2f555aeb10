/*
 * Builds one game's tile in layers: the button with its picture, then the animated icon, then the
 * marks that lie on that icon. Without an animated icon the tile stops at the picture, and later
 * calls for particles or jackpots find a null pointer and do nothing. The tile keeps its own copy
 * of the game, while updateJackpot() takes its amount from the entry it is given. The lock is a
 * layer of nodes, and unlocking removes that layer.
 */
#include "app/views/lobby/GameTile.h"

#include <fmt/format.h>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/Catalog.h"
#include "app/views/lobby/JackpotItem.h"
#include "app/views/solt1/SlotTheme.h"
#include "engine/Nodes.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Stage.h"

namespace app::lobby {
namespace {

using engine::Layout;
using protocol::LobbyGame;

constexpr std::string_view kSlotTile = "res.gres.RecommendItem1";
constexpr std::string_view kHalfTile = "res.gres.RecommendItem2";
constexpr std::string_view kMarks = "res.gres.TileMarks";

constexpr engine::Vec2 kJackpotPlace{16, -35};
/// A new badge starts this far below its amount, so that it is seen to grow at once.
constexpr Amount kJackpotRunUp = 1000;
constexpr int kJackpotSteps = 1000;
constexpr double kJackpotSeconds = 3;

constexpr float kShakeDegrees = 10;
constexpr double kShakeSeconds = 0.1;
constexpr int kShakes = 4;

// A game without a jackpot gives 0, so callers treat a missing and an empty jackpot alike.
Amount jackpotOf(const LobbyGame& game) {
  return game.others.jackpot ? game.others.jackpot->chips : 0;
}

std::string iconLayout(int gameId) {
  return fmt::format("res.gres.ani.icon_animation{}", gameId);
}

// Both are needed: at least one payline and a theme known for the id.
bool isOwnMachine(MyApp& app, const LobbyGame& game) {
  return game.line > 0 && solt1::slotTheme(app.config(), game.id) != nullptr;
}

}  // namespace

// To be asked before a tile is built, as GamePages does: a game without a row in the catalog gets
// no tile.
bool GameTile::canShow(MyApp& app, const LobbyGame& game) {
  return app.config().getDataFromID<GameInfoRow>(game.id) != nullptr;
}

// createRecommendItem1() reads game_, so game_ has to be initialised before button_.
GameTile::GameTile(engine::Stage& stage, View& screen, LobbyGame game)
    : Node(stage), game_(std::move(game)), button_(createRecommendItem1(screen.getApp())) {
  setTag(game_.id);
  const auto animation = createGameAnimation(screen.getApp());
  // The marks below are all built on icon_, so none of them can be added without the animation.
  if (!animation) return;
  icon_ = &animation->node("itemBack");
  // The layout may lack this node, so both particle methods test the pointer first.
  particles_ = animation->find("Particle");
  particleFile_ = catalog::tileParticles(screen.getApp(), game_.id);

  // The badge starts at level 2; levels 0 and 1 go without.
  if (game_.vipLv > 1) addVipBadge();
  addLineStrip();
  if (game_.isLocked())
    addLockLayer();
  else
    animation->play("ani1", Play::Looped);
  // The badge is made here or not at all: updateJackpot() moves an existing label and does not
  // create one.
  if (jackpotOf(game_) > 0) addJackpotBadge(screen);
}

// Uses the slot machine's layout but makes no GameTile, so the filler has no game, no click
// handler and no place in tiles_.
engine::Widget& GameTile::addComingSoon(engine::Node& page) {
  const Layout item = Layout::buildPart(kSlotTile, "itemBack", page);
  item.sprite("icon").setPicture("gres/pic/lobby_icon_soon.png");
  // The cast to a reference throws std::bad_cast if the layout's root is not a widget, so a wrong
  // layout shows up at once.
  return dynamic_cast<engine::Widget&>(item.root());
}

engine::Widget& GameTile::createRecommendItem1(MyApp& app) {
  const bool slots = game_.playID == protocol::PlayKind::Slots;
  const Layout item = Layout::buildPart(slots ? kSlotTile : kHalfTile, "itemBack", *this);
  item.label("minChips").setText(ex::getMoneyStr(game_.others.bet));
  item.sprite("icon").setPicture(catalog::gameTile(app, game_.id));
  return dynamic_cast<engine::Widget&>(item.root());
}

// A game has an animated icon if it has the layout for one. A slot machine of ours must: its paylines, lock
// and jackpot are shown on it, so without it the tile is reported missing and shows only its picture.
std::optional<Layout> GameTile::createGameAnimation(MyApp& app) {
  const std::string name = iconLayout(game_.id);
  engine::Assets& assets = stage().assets();
  const bool needed = isOwnMachine(app, game_);
  if (!(needed ? assets.layout(name) != nullptr : assets.hasLayout(name))) return std::nullopt;
  return Layout::build(name, *this);
}

void GameTile::addVipBadge() {
  const Layout badge = Layout::buildPart(kMarks, "vipBadge", *icon_);
  // Level 3 gives item_N_1053.png. If there is no picture for a level, the badge keeps the one
  // from its layout.
  const std::string digit = fmt::format("item_N_105{}.png", game_.vipLv);
  if (stage().assets().hasPicture(digit)) badge.sprite("vipLevel").setPicture(digit);
}

void GameTile::addLineStrip() {
  const Layout strip = Layout::buildPart(kMarks, "lineStrip", *icon_);
  strip.label("lineCount").setText(fmt::format("{} line", game_.line));
  strip.label("lineGoods").setText(ex::getMoneyStr(game_.goods));
}

void GameTile::addLockLayer() {
  Layout::buildPart(kMarks, "lockLayer", *icon_).label("lockLv").setText(ex::getMoneyStr1(game_.lockLv));
}

void GameTile::addJackpotBadge(View& screen) {
  auto& badge = icon_->addChild(screen.createOwned<JackpotItem>());
  badge.setPosition(kJackpotPlace);
  jackpotLabel_ = &dynamic_cast<engine::Label&>(Layout::buildPart(kMarks, "jackpotNum", badge).root());
  // A jackpot of 50000 thus begins at 49000 and climbs to 50000 in the call below. That call needs
  // jackpotLabel_ and jackpot_ to be set already.
  jackpot_ = jackpotOf(game_) - kJackpotRunUp;
  updateJackpot(game_);
}

void GameTile::updateJackpot(const LobbyGame& game) {
  const Amount target = jackpotOf(game);
  // A reply without a jackpot leaves the last amount standing instead of counting down to zero.
  if (jackpotLabel_ == nullptr || target <= 0) return;
  jackpotLabel_->runAction(
      ex::getLabelNumAc(*jackpotLabel_, jackpot_, target, kJackpotSteps, kJackpotSeconds));
  // The next run starts from this target, even if a reply comes before the label has reached it.
  jackpot_ = target;
}

void GameTile::shakePadlock() {
  if (!isLocked()) return;
  const auto tilt = [](float degrees) { return cca::rotateTo(kShakeSeconds, degrees); };
  // One shake goes to 10 degrees, back to 0 and on to -10, in 0.3 seconds. The angles are
  // absolute, so repeating it does not add up to a drift.
  const auto shake = cca::seq({tilt(kShakeDegrees), tilt(0), tilt(-kShakeDegrees)});
  engine::Node& padlock = engine::Subtree(*lockLayer()).node("padlock");
  // Four shakes end at -10 degrees. The two closing tilts swing the padlock over once more and
  // leave it upright, after 1.4 seconds in all.
  padlock.runAction(cca::seq({cca::rep(shake, kShakes), tilt(kShakeDegrees), tilt(0)}));
}

void GameTile::unlock() {
  // The test comes first because the call goes through the pointer from lockLayer(). It also lets
  // GamePages pass in a tile that has no lock.
  if (isLocked()) lockLayer()->removeFromParent();
}

void GameTile::stopParticles() {
  // Just the emitters go; the node that holds them stays, so that startParticles() has a place for
  // a new one.
  if (particles_ != nullptr) particles_->removeAllChildren();
}

void GameTile::startParticles() {
  // Children here mean that particles are already running. Without this test, each lifted finger
  // would add one more emitter.
  if (particles_ == nullptr || !particles_->children().empty()) return;
  if (!particleFile_.empty()) particles_->add<engine::ParticleEmitter>(particleFile_);
}

}  // namespace app::lobby
