/*
 * Leads a driven game by tapping its controls and running frames until a condition holds. The
 * methods that only ask return at once, while signIn, enter and leave also wait for the new screen
 * and let it settle. Spinning needs a slot room on the screen and playRoulette a roulette room,
 * since both look up the running view by its type. Both also restore the player's chips and level
 * through the server first, so a long run does not change what the player can do.
 */
#include "Tour.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "app/views/roulette/room/RoomScene.h"
#include "app/views/solt1/MainScene.h"
#include "platform/video/OffscreenRenderer.h"
#include "server/LocalServer.h"
#include "server/frame/Hall.h"
#include "server/players/GameCatalog.h"

namespace bench {
namespace {

namespace screen = app::screen;

constexpr double kSettlingSeconds = 1.5;
constexpr protocol::Amount kChips = 25'000'000;
constexpr int kRouletteBets = 12;

template <class Screen>
Screen& running(drive::Driver& game) {
  // A cast to a reference throws if another kind of screen is running, so a wrong room stops the
  // benchmark here.
  return dynamic_cast<Screen&>(*game.app().runningView());
}

}  // namespace

Room slotRoom(int theme) {
  return {theme, screen::kSlots};
}

Room slotMatchRoom() {
  return {1013, screen::kSlotMatch};
}

Room rouletteRoom() {
  return {1014, screen::kRoulette};
}

Room rouletteMatchRoom() {
  return {1015, screen::kRouletteMatch};
}

Tour::Tour(const std::filesystem::path& resFolder)
    : game_({.resFolder = resFolder, .decodeAhead = true, .keepTranscript = false}),
      themes_(server::slotThemes(resFolder)) {
  game_.line().always("entry", R"({"isSign": 0, "pushFB": 0})");
  for (const auto* poll : {"getBetRateInfo", "getRouletteInfo"})
    game_.line().always(poll, R"({"ispush": 2})");
  // The constructor returns only once the button that askForSignIn taps is there.
  game_.untilShown("touristBtn");
  game_.wait(kSettlingSeconds);
}

std::size_t Tour::draw() {
  const engine::DrawList& frame = game_.stage().draw();
  game_.renderer().draw(frame);
  game_.renderer().finish();
  if (afterDraw_) afterDraw_();
  return frame.batches.size();
}

void Tour::drawUntil(std::string_view name) {
  game_.until(
      [&] {
        // Drawing before the comparison ensures that the new screen has been drawn when the wait
        // ends.
        draw();
        return game_.screen() == name;
      },
      name);
}

void Tour::stay() {
  constexpr int kDraws = 6;
  for (int drawn = 0; drawn < kDraws; ++drawn) {
    // With 1.5 seconds and six draws, 0.25 seconds pass before each draw.
    game_.wait(kSettlingSeconds / kDraws);
    draw();
  }
}

void Tour::askForSignIn() {
  game_.tap("touristBtn");
}

void Tour::askForRoom(const Room& room) {
  // The kind is the same for every room, roulette included; only the game's id tells them apart.
  game_.app().netData().sendJointGame(room.gameId, protocol::PlayKind::Slots);
}

void Tour::askForLobby() {
  // As on the run's first visit, the lobby then opens no prompt.
  game_.app().netData().mGiftsNum = 0;
  // The menu's button has one of two names, depending on the screen.
  game_.tap(game_.find("seting") ? "seting" : "menuBtn");
  game_.tap("lobbyBtn");
}

void Tour::signIn() {
  askForSignIn();
  game_.untilScreen(screen::kLobby);
  // Has to follow the sign-in, as it edits the player of the account then held in netData.
  pamper();
  game_.wait(kSettlingSeconds);
}

void Tour::enter(const Room& room) {
  askForRoom(room);
  game_.untilScreen(room.screen);
  game_.wait(kSettlingSeconds);
}

void Tour::leave() {
  askForLobby();
  game_.untilScreen(screen::kLobby);
  game_.wait(kSettlingSeconds);
}

bool Tour::turnPage() {
  if (!game_.isShown("rightPageBtn")) return false;
  game_.tap("rightPageBtn");
  return true;
}

void Tour::spin(server::slots::Outcome outcome) {
  const app::solt1::SpinRound& round = running<app::solt1::MainScene>(game_).round();
  game_.until(
      [&] {
        // The popup may come at any moment of the wait, so each check looks for it. An idle state
        // is not enough: the reels must have stopped too.
        if (game_.find("BigWin")) game_.tap("layoutContrller");
        return round.state() == app::solt1::SpinRound::State::Idle && !round.isRolling();
      },
      "the round's end");
  pamper();
  const app::NetData& net = game_.app().netData();
  // The outcome is staged before the tap that starts the spin it is meant for.
  server::slots::stageSpin(game_.server(), net.mAccount, net.mGameID, outcome);
  game_.tap("spinBtn");
}

void Tour::playRoulette() {
  using app::roulette::RoundState;
  const auto& table = running<app::roulette::RoomScene>(game_);
  game_.until([&] { return table.state() == RoundState::Betting; }, "the betting");
  pamper();
  game_.wait(kSettlingSeconds);
  if (game_.isShown("lastNoBtn")) game_.tap("lastNoBtn");
  for (int bet = 0; bet < kRouletteBets; ++bet) {
    // Each bet lands 40 further right, at one of three heights in turn: bet 4 goes to x = 260 +
    // 160 = 420 and y = 160 + 45 = 205.
    const engine::Vec2 finger{260 + 40.f * static_cast<float>(bet), 160 + 45.f * static_cast<float>(bet % 3)};
    game_.drag(game_.reach("chipsBtn1"), finger);
  }
  game_.tap("readyBtn");
  game_.until([&] { return table.state() == RoundState::Spin; }, "the wheel");
}

void Tour::pamper() {
  int level = 1;
  // The level is carried out of the transaction by reference, because the edit of the player is a
  // separate call.
  game_.server().transact(
      [&level](server::Hall& hall) { level = server::levelOpeningEveryGame(hall.games); });
  game_.server().editPlayer(game_.app().netData().mAccount, [level](server::Player& player) {
    player.level = level;
    // No experience puts the player at the very beginning of the level.
    player.exp = 0;
    player.chips = kChips;
  });
}

}  // namespace bench
