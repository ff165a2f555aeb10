#include "server/accounts/Accounts.h"

#include <algorithm>

#include <fmt/core.h>

namespace server {
namespace {

using namespace protocol;

/// Eight characters, which is all that the profile's name field holds.
std::string guestName(const Player& player) {
  return fmt::format("Guest{:03}", player.id % 1000);
}

Amount chipsIn(const Letter& letter) {
  const auto chips = std::ranges::find(letter.goods, kChipsItem, &ItemAmount::id);
  return chips == letter.goods.end() ? 0 : chips->num;
}

}  // namespace

Accounts::Accounts(Hall& hall) : hall_(hall), credentials_(hall), terms_(hall.loadRecord<Terms>("accounts")) {
  Router& router = hall.router;
  router.setDoorkeeper([this](const SignedRequest& request) -> Player& {
    return credentials_.checkToken(request.account, request.token);
  });
  router.on<Check>(std::bind_front(&Accounts::guestOf, this));
  router.on<Tourist>(std::bind_front(&Accounts::guestOf, this));
  router.on<Login>(std::bind_front(&Accounts::login, this));
  router.on<LoginEx>(std::bind_front(&Accounts::loginElsewhere, this));
  router.on<Bing>(std::bind_front(&Accounts::bind, this));
  router.on<Cover>(std::bind_front(&Accounts::cover, this));
  router.on<Entry>(std::bind_front(&Accounts::enter, this));
  router.on<Exit>(std::bind_front(&Accounts::exit, this));
}

// "check" creates the account too, since a first social sign-in needs one to link.
DeviceReply Accounts::guestOf(const DeviceRequest& request) {
  Player* player = credentials_.ownerOfDevice(request.imei);
  if (!player) {
    player = &createPlayer();
    credentials_.assignDevice(request.imei, *player);
  }
  return {{}, player->account(), request.imei, credentials_.issuePassword(*player)};
}

LoginReply Accounts::login(const Login::Request& request) {
  Player& sender = senderOf(request);
  if (!request.uid.empty() && request.uid != sender.socialId) {
    if (hall_.players.findBySocialId(request.uid)) return {{}, LoginState::LinkedElsewhere};
    if (!sender.socialId.empty()) {
      // The account at hand is someone else's, so the newcomer gets their own.
      Player& newcomer = createPlayer();
      link(newcomer, request);
      return signedIn(newcomer, credentials_.issuePassword(newcomer), request.uid);
    }
    link(sender, request);
  }
  return signedIn(sender, request.password.value_or(""), request.uid);
}

// The device keeps its guest, who is still there after signing out of the social network.
LoginReply Accounts::loginElsewhere(const LoginEx::Request& request) {
  senderOf(request);
  const Player* owner = hall_.players.findBySocialId(request.uid);
  if (!owner) throw Refusal("No game is linked to this social account.");
  return signedIn(*owner, credentials_.issuePassword(*owner), request.uid);
}

Bing::Reply Accounts::bind(const Bing::Request& request) {
  Player& sender = senderOf(request);
  if (request.uid.empty()) throw Refusal("Please sign in to the social network first.");
  if (request.uid != sender.socialId) {
    if (const Player* owner = hall_.players.findBySocialId(request.uid)) {
      return {{{}, owner->account(), credentials_.issuePassword(*owner), request.uid},
              BindState::LinkedElsewhere};
    }
    if (!sender.socialId.empty()) throw Refusal("Your game is linked to another social account.");
    link(sender, request);
  }
  return {{{}, sender.account(), request.password.value_or(""), request.uid}, BindState::Linked};
}

ServerReply Accounts::cover(const Cover::Request& request) {
  const Player& sender = senderOf(request);
  if (request.uid.empty() || request.uid != sender.socialId) {
    throw Refusal("This game is not linked to that social account.");
  }
  credentials_.assignDevice(request.imei, sender);
  return {};
}

Entry::Reply Accounts::enter(const Entry::Request& request) {
  Player& player = credentials_.checkPassword(request.account, request.password);
  Entry::Reply reply;
  reply.token = credentials_.issueToken(player);
  reply.deploy.bingAward = player.socialId.empty() ? chipsIn(terms_.linkAward) : 0;
  reply.deploy.delay = terms_.timerDelay;
  reply.deploy.period = terms_.timerPeriod;
  hall_.events.entering.raise(player, reply);
  reply.user = hall_.progression.report(player);
  return reply;
}

ServerReply Accounts::exit(const Player& player) {
  credentials_.revokeTokens(player);
  return {};
}

Player& Accounts::senderOf(const AccountRequest& request) {
  return credentials_.checkPassword(request.account.value_or(""), request.password.value_or(""));
}

Player& Accounts::createPlayer() {
  Player& player = hall_.players.add({
      .createdAt = hall_.now(),
      .avatar = hall_.random.between(1, kAvatarCount),
      .country = terms_.country,
  });
  player.name = guestName(player);
  player.credit(terms_.startingItems);
  hall_.events.playerCreated.raise(player);
  return player;
}

// A link is never undone, so its award is paid once. It comes by mail: the lobby would not show chips that
// only a poll tells of.
void Accounts::link(Player& player, const NamedAccountRequest& request) {
  player.socialId = request.uid;
  if (player.name == guestName(player)) player.rename(request.name);
  hall_.services.sendMail(player, terms_.linkAward);
  hall_.events.socialAccountLinked.raise(player);
}

LoginReply Accounts::signedIn(const Player& player, std::string password, std::string uid) const {
  return {{{}, player.account(), std::move(password), std::move(uid)},
          LoginState::SignedIn,
          {ServerAddress{hall_.addressOf(kMainDoor)}}};
}

}  // namespace server
