/*
 * Plays the game at random in bouts of at least 90 virtual seconds, while orders on the line are
 * lost, delayed or falsified at a rate drawn for each bout. A bout may begin with a push into a
 * game with new chips and a higher level; then single actions follow, each ending in a pause that
 * looks for faults and restarts a game that is over. Afterwards the faults are switched off and
 * the monkey must find its way back to a working lobby. Failing that, or on a missing resource or
 * a broken layout, it throws.
 */
#include "drive/Monkey.h"

#include <nlohmann/json.hpp>

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "drive/Driver.h"
#include "drive/NodePath.h"
#include "platform/host/StandInHost.h"
#include "server/LocalServer.h"
#include "server/frame/Hall.h"
#include "server/slots/Staging.h"

namespace drive {
namespace {

using engine::Node;
using engine::Vec2;
using protocol::Json;

constexpr double kBoutSeconds = 90;
/// Long enough for free spins, a card game or a whole tournament to run out.
constexpr double kSecondsToFindTheLobby = 1200;
// How many orders in a hundred are tampered with; the 0 makes for bouts on a faultless line.
constexpr int kFaultPercents[]{0, 5, 20, 50};
constexpr int kEarnestPercents[]{0, 70, 95};
constexpr engine::Rect kRouletteTable{230, 210, 640, 300};
/// The monkey sometimes stands beyond the level that opens the last game.
constexpr int kLevelsBeyondTheLast = 4;
constexpr protocol::Amount kFortunes[]{0, 900, 300'000, 300'000, 5'000'000'000};

constexpr std::string_view kEntryPoints[]{
    app::entry::kSocialId,     app::entry::kSocialName,     app::entry::kFriendsFollow,
    app::entry::kFriend,       app::entry::kInvited,        app::entry::kShared,
    app::entry::kBought,       app::entry::kNotBought,      app::entry::kBack,
    app::entry::kVideoWatched, app::entry::kVideoAvailable, app::entry::kVideoUnavailable};

// Shared by typing, host calls and falsified replies. Among them are a text that is not valid
// UTF-8, a number too large for a double, JSON with a list for a name, and a very long word.
const std::vector<std::string>& oddTexts() {
  static const std::vector<std::string> kTexts{"",
                                               "7",
                                               "-1",
                                               "../../x",
                                               "Zoë 龍 🎰",
                                               "\xff\n{",
                                               "1e999",
                                               R"({"id": 5, "name": []})",
                                               std::string(3000, 'W')};
  return kTexts;
}

// 2147483648 and -2147483649 lie just outside 32 bits, and the two longest integers are the limits
// of 64 bits. The rest are small numbers and values of the wrong type.
const Json& oddValues() {
  static const Json kValues =
      Json::parse(R"([null, true, 0, 1, 2, -1, 3, 6, 13, 37, 38, 100, 0.5, 2147483648, -2147483649,
      9223372036854775807, -9223372036854775808, 1e300, [], {}, [[]], [null, 1, "x"], {"id": 1}])");
  return kValues;
}

// The pointers lead into the document itself, so they hold only until a container in it is
// changed. A plain value at the top yields nothing.
void collectValues(Json& value, std::vector<Json*>& values) {
  if (!value.is_structured()) return;
  for (Json& member : value) {
    values.push_back(&member);
    collectValues(member, values);
  }
}

void collectWidgets(Node& node, std::vector<engine::Widget*>& widgets) {
  // A hidden node hides all below it, so its children are not looked at.
  if (!node.isVisible()) return;
  if (auto* widget = dynamic_cast<engine::Widget*>(&node); widget && widget->takesTouches())
    widgets.push_back(widget);
  for (const auto& child : node.children()) collectWidgets(*child, widgets);
}

}  // namespace

Monkey::~Monkey() {
  // The function given to the line holds this monkey's address, so it must be taken back before
  // the monkey is gone.
  game_.line().meddle(nullptr);
}

void Monkey::play(double seconds) {
  // Installed once: the rate is read anew for each order, so later changes of faultPercent_ take
  // effect at once.
  game_.line().meddle([this](std::string_view, Line::Fate& fate) { meddle(fate); });
  for (double played = 0; played < seconds;) {
    beginBout();
    const double start = game_.now();
    while (game_.now() < start + kBoutSeconds) doSomething();
    findTheLobby();
    // The search for the lobby counts as playing time, the skip below does not. With bouts of 95 s
    // in all, play(200) runs three of them.
    played += game_.now() - start;
    if (chance(10)) game_.skip(random_.between(60, 100'000));
  }
}

// Taps alone would seldom get past the first themes or run out of chips, so most bouts begin with a push.
void Monkey::beginBout() {
  faultPercent_ = anyOf(kFaultPercents);
  earnestPercent_ = anyOf(kEarnestPercents);
  // The push needs an account that is signed in and a lobby to start from; elsewhere the bout
  // begins where the game stands.
  if (!isInOpenLobby() || chance(30)) return;
  app::NetData& net = game_.app().netData();
  int topLevel = 1;
  game_.server().transact(
      [&topLevel](server::Hall& hall) { topLevel = server::levelOpeningEveryGame(hall.games); });
  game_.server().editPlayer(net.mAccount, [this, topLevel](server::Player& player) {
    player.chips = anyOf(kFortunes);
    // The level is only ever raised: a player at 20 who draws 7 stays at 20.
    player.level = std::max(player.level, random_.between(1, topLevel + kLevelsBeyondTheLast));
  });
  net.sendJointGame(anyOf(tiles()), protocol::PlayKind::Slots);
}

// Every tile of the game list, and those that lead to roulette twice, for it has but two.
const std::vector<int>& Monkey::tiles() {
  if (tiles_.empty()) {
    game_.server().transact([this](server::Hall& hall) {
      for (const server::Game& game : hall.games) {
        if (game.kind != protocol::PlayKind::Slots) continue;
        tiles_.push_back(game.id);
        if (game.leadsTo) tiles_.push_back(game.id);
      }
    });
  }
  return tiles_;
}

// Left to chance, the monkey would spend its days in the shop, to which so many doors lead.
bool Monkey::playInEarnest() {
  // The order is one of preference: the first name with a button in reach is used. The chips are
  // passed over now and then, or the names after them would get no turn while chips lie in reach.
  for (const std::string_view name : {"spinBtn", "chipsBtn", "readyBtn", "returnBtn", "closeBtn"}) {
    const std::vector<Vec2> places = reachablePlaces(name);
    if (places.empty() || (name == "chipsBtn" && chance(20))) continue;
    if (name == "spinBtn" && chance(40)) stageASpin();
    if (name == "chipsBtn") {
      game_.drag(anyOf(places), anyPlace(kRouletteTable));
    } else {
      game_.tap(anyOf(places));
    }
    return true;
  }
  // With nothing to press outside the lobby, true mostly makes doSomething() just wait, so that a
  // running spin or round is left in peace.
  return game_.screen() != app::screen::kLobby && chance(70);
}

void Monkey::stageASpin() try {
  using server::slots::Outcome;
  // Draws from all values from 0 up to TopJackpot, which must therefore stay the last outcome. A
  // refusal is caught below and the caller taps the button anyway.
  const auto outcome = static_cast<Outcome>(random_.between(0, static_cast<int>(Outcome::TopJackpot)));
  server::slots::stageSpin(game_.server(), game_.app().netData().mAccount, game_.app().netData().mGameID,
                           outcome);
} catch (const std::runtime_error&) {
  // Not every machine has every outcome; the spin is then left to chance.
}

void Monkey::doSomething() {
  if (chance(earnestPercent_) && playInEarnest()) return pause(random_.between(1, 15) / 10.0);
  // The bounds add up: 62 in 100 are taps on widgets, 8 blind taps, 15 drags, 4 keys, 2 typed
  // texts, 4 host calls and 5 long waits.
  const int roll = random_.between(1, 100);
  if (roll <= 62) {
    tapSomething();
  } else if (roll <= 70) {
    game_.tap(anyPlace());
  } else if (roll <= 85) {
    dragSomething();
  } else if (roll <= 89) {
    game_.key(static_cast<engine::Key>(random_.between('A', 'Z')));
  } else if (roll <= 91) {
    game_.type(anyOf(oddTexts()));
  } else if (roll <= 95) {
    callTheHost();
  } else {
    pause(random_.between(3, 20));
  }
  // Even a pause of 0 draws the stage and looks for faults and for the end of the game, so no
  // action goes unchecked.
  pause(chance(30) ? 0 : random_.between(1, 15) / 10.0);
}

void Monkey::tapSomething() {
  game_.tap(anyWidget());
}

void Monkey::dragSomething() {
  game_.press(anyWidget());
  for (int moves = random_.between(0, 3); moves > 0; --moves) game_.move(anyPlace());
  if (chance(20)) pause(random_.between(1, 8));
  // The release below follows even a cancelled touch, so the game also meets an end without a
  // touch under way.
  if (chance(10)) game_.stage().input().touchCancelled();
  game_.release();
}

void Monkey::callTheHost() {
  if (chance(20)) game_.phone().failNextPurchase();
  // The result is ignored on purpose, unlike in Driver::callHostEntry(): on many screens no view
  // has bound the name.
  game_.app().host().callEntryPoint(anyOf(kEntryPoints), anyOf(oddTexts()));
}

void Monkey::pause(double seconds) {
  game_.wait(seconds);
  // The picture is thrown away. Drawing comes before the check, so whatever it finds missing is
  // reported in the same step.
  game_.stage().draw(engine::Canvas::Pictures::Plain);
  restartIfOver();
}

// Two ends are meant: the game has been closed, or it has been told that it needs a new package.
void Monkey::restartIfOver() {
  // The records belong to the stage, which a restart replaces, so they are read before it.
  const auto& missing = game_.stage().assets().missing();
  if (!missing.empty()) throw std::runtime_error("missing resource: " + *missing.begin());
  const auto& broken = game_.stage().brokenLayouts().faults();
  if (!broken.empty()) throw std::runtime_error(*broken.begin());
  if (game_.stage().hasEnded() || (game_.screen() == app::screen::kLogin && game_.isShown("updatePackage")))
    game_.restart();
}

void Monkey::findTheLobby() {
  // Left on, the faults could keep the monkey out for good. They stay off until the next bout
  // draws a new rate.
  faultPercent_ = 0;
  for (const double start = game_.now(); !isInOpenLobby(); pause(0.5)) {
    if (game_.now() < start + kSecondsToFindTheLobby) {
      game_.tap(chance(70) ? anyWayOut() : anyWidget());
      continue;
    }
    // The widget in the middle of the screen often tells what is in the way, so the message names
    // it.
    const Node* middle = game_.stage().input().widgetAt(engine::kDesignSize.center());
    throw std::runtime_error(fmt::format("stuck on {} at {:.0f} s, under {}", game_.screen(), game_.now(),
                                         middle ? pathOf(*middle) : "nothing"));
  }
}

// A player reads the buttons; the monkey goes by their names.
Vec2 Monkey::anyWayOut() {
  // These are beginnings of names, tried in turn; the first that fits a widget in reach decides.
  for (const std::string_view name : {"return", "close", "lobby", "menuBtn", "seting", "tourist"}) {
    if (const std::vector<Vec2> places = reachablePlaces(name); !places.empty()) return anyOf(places);
  }
  return anyWidget();
}

// Signed in for real, too: a falsified reply may have left a lobby whose next poll is refused.
bool Monkey::isInOpenLobby() {
  const auto isOpen = [this] {
    // The settings button serves as a probe: if a touch on its middle goes elsewhere, something
    // covers the lobby.
    const Node* settings = game_.screen() == app::screen::kLobby ? game_.find("setingBtn") : nullptr;
    return settings &&
           game_.stage().input().widgetAt(settings->toWorld(settings->size().center())) == settings;
  };
  if (!isOpen()) return false;
  // The test order must get through untouched, or a fault of the monkey's own would pass for a
  // refusal. The bout's rate is put back afterwards.
  const int faults = std::exchange(faultPercent_, 0);
  game_.app().netData().sendGetLobbyInfo();
  game_.wait(0.1);
  faultPercent_ = faults;
  // The lobby must still be open after the reply, and nothing may be under way that could yet
  // change the screen.
  return isOpen() && game_.line().isIdle();
}

void Monkey::meddle(Line::Fate& fate) {
  if (!chance(faultPercent_)) return;
  // Loss of the request, loss of the reply and delay take one number each, falsifying the other
  // three. At a rate of 20 in 100, about 10 orders in 100 are falsified.
  switch (random_.between(1, 6)) {
    case 1: fate.requestLost = true; break;
    case 2: fate.replyLost = true; break;
    case 3: fate.delay = random_.between(1, 150) / 10.0; break;
    default:
      fate.falsify = [this](Json& reply) {
        // Runs when the reply is delivered. Each change collects its values afresh, since the one
        // before may have left old pointers dangling.
        for (int changes = random_.between(1, 4); changes > 0; --changes) falsify(reply);
      };
  }
}

// A null reads as a field that was left out.
void Monkey::falsify(Json& reply) {
  std::vector<Json*> values;
  // Half the time values at any depth can be hit, otherwise only the top ones, which would seldom
  // be drawn from a long reply.
  if (chance(50)) {
    collectValues(reply, values);
  } else {
    for (Json& member : reply) values.push_back(&member);
  }
  Json& victim = *anyOf(values);
  // Most filled lists keep entries of the right form but get a wrong length: the first is dropped,
  // or the last is repeated 1 to 40 times, so 3 entries can become 43.
  if (victim.is_array() && !victim.empty() && chance(60)) {
    const Json last = victim.back();
    chance(50) ? victim.erase(0)
               : (void)victim.insert(victim.end(), static_cast<std::size_t>(random_.between(1, 40)), last);
  } else {
    victim = chance(25) ? Json(anyOf(oddTexts())) : anyOf(oddValues());
  }
}

std::vector<Vec2> Monkey::reachablePlaces(std::string_view prefix) {
  std::vector<engine::Widget*> widgets;
  collectWidgets(*game_.stage().runningScene(), widgets);
  std::vector<Vec2> places;
  for (const engine::Widget* widget : widgets) {
    if (!widget->name().starts_with(prefix)) continue;
    // A widget counts only if its middle lies on the screen and a touch there goes to it, not to
    // something on top.
    const Vec2 middle = widget->toWorld(widget->size().center());
    if (engine::Rect::of(engine::kDesignSize).contains(middle) &&
        game_.stage().input().widgetAt(middle) == widget)
      places.push_back(middle);
  }
  return places;
}

Vec2 Monkey::anyPlace(const engine::Rect& area) {
  // A share runs from 0 to 1 in thousandths, both ends included, so the far edges of the area can
  // be hit too.
  const auto share = [this] { return static_cast<float>(random_.between(0, 1000)) / 1000; };
  return {area.x + area.width * share(), area.y + area.height * share()};
}

Vec2 Monkey::anyWidget() {
  const std::vector<Vec2> places = reachablePlaces();
  // A few touches go astray even when there are widgets in reach.
  return places.empty() || chance(5) ? anyPlace() : anyOf(places);
}

}  // namespace drive
