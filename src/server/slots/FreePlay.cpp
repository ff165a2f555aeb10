/*
 * Answers the requests of a free-play screen by working on copies of the player's visit and
 * standing, which are saved at the end, so a Refusal thrown on the way leaves both records as they
 * were. join opens the visit, and its room number must come with every later request that needs
 * the seat. Bets and card turns are refused once the seat is lost, while welcome and poll still
 * answer. The neighbours have no clock of their own: they come, go and spin only when the player's
 * screen polls.
 */
#include "server/slots/FreePlay.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace server::slots {
namespace {

using protocol::slots::BonusType;
using protocol::slots::Kick;
using protocol::slots::SlotOtherInfo;
using protocol::slots::WonJackpot;

/// Neighbours do not make up for more than this, lest a pause end in a burst of celebrations.
constexpr Milliseconds kLongestCatchUp = 10 * kSecond;

// A machine whose hunt is 0 has no scatter jackpot to collect for, and its replies then carry no
// hunt at all.
std::optional<SlotOtherInfo> huntOf(const Machine& machine, const Progress& progress) {
  if (machine.paytable().hunt == 0) return std::nullopt;
  return SlotOtherInfo{scatterJackpot(machine, progress), progress.huntSteps, machine.paytable().hunt};
}

WonJackpot jackpotOf(const Payout& payout) {
  if (payout.jackpotWin == 0) return {};
  // The scatter jackpot is its theme's only one, and so its first tier.
  return {.id = std::max(payout.spin.jackpotTier, 1), .chips = payout.jackpotWin};
}

// A finished game stays in the standing until the next spin clears it, so its presence alone does
// not mean that cards are still to be turned.
bool hasOpenCardGame(const Standing& standing) {
  return standing.cards && !standing.cards->game.isOver();
}

// Only a spin's reply can open the card game on a screen. So a player who lost that reply, or left in the
// middle, is shown the same spin again, which neither costs nor pays a second time.
Payout reopenCardGame(const Machine& machine, const CardBonus& cards) {
  // The same stops give the same result in evaluate, so the stored stops are enough to rebuild the
  // spin. appraise leaves the cost at 0 and touches neither pools nor progress.
  Payout payout = appraise(machine, machine.evaluate(cards.stops), cards.betRate);
  // evaluate yields the level that the spin opened; the level of the saved game takes its place.
  payout.spin.cardLevel = cards.game.level();
  return payout;
}

}  // namespace

// The hall keeps a pointer to this object and the handlers are bound to it, so it must stay where
// it is for as long as the hall serves requests.
FreePlay::FreePlay(Floor& floor) : floor_(floor), hall_(floor.hall()), visits_(hall_.database, "slotVisit") {
  for (const Machine& machine : floor.machines()) {
    if (machine.id() != floor.tables().tournament.id) hall_.rooms[machine.id()] = this;
  }
  hall_.router.on<GetInfo>(FreePlay::door(), std::bind_front(&FreePlay::welcome, this));
  hall_.router.on<Bet>(FreePlay::door(), std::bind_front(&FreePlay::bet, this));
  hall_.router.on<GetBetRateInfo>(FreePlay::door(), std::bind_front(&FreePlay::poll, this));
  hall_.router.on<GetFlopInfo>(FreePlay::door(), std::bind_front(&FreePlay::turnCards, this));
  hall_.router.on<protocol::slots::ExitGame>(FreePlay::door(), std::bind_front(&FreePlay::exit, this));
}

void FreePlay::describe(const Game& game, protocol::LobbyGame& listing) {
  floor_.describe(floor_.machine(game.id), listing);
}

RoomId FreePlay::join(Player& player, const Game& game) {
  Visit visit{.room = Room(floor_, floor_.machine(game.id)), .activeAt = hall_.now()};
  // The new room has a neighbour on every other seat; freeing one gives it an empty place from the
  // start.
  visit.room.vacateOneSeat(floor_);

  // The screen starts at the bet that an unfinished bonus is played at.
  const Standing standing = floor_.standings().load(player, game.id);
  // If free spins and a card game are both waiting, the card game's rate wins, because it is set
  // last and bet() reopens that game before it spins.
  if (standing.progress.freeSpins > 0) visit.room.betRate = standing.progress.freeSpinRate;
  if (hasOpenCardGame(standing)) visit.room.betRate = standing.cards->betRate;

  visits_.save(player.id, visit);
  return visit.room.id();
}

void FreePlay::leave(Player& player) {
  visits_.erase(player.id);
}

FreePlay::GetInfo::Reply FreePlay::welcome(Player& player, const GetInfo::Request& request) {
  // Uses visitOf and not activeVisitOf, so loading the screen does not count as activity and also
  // works after an expulsion.
  const Room room = visitOf(player, request).room;
  const Machine& machine = floor_.machine(room.gameId());
  const Standing standing = floor_.standings().load(player, machine.id());
  return {{},
          info(player, room, standing),
          floor_.base(machine, room.betRate),
          huntOf(machine, standing.progress)};
}

FreePlay::Bet::Reply FreePlay::bet(Player& player, const Bet::Request& request) {
  Visit visit = activeVisitOf(player, request);
  const Machine& machine = floor_.machine(visit.room.gameId());
  floor_.checkBet(machine, request);
  visit.room.betRate = request.betRate;

  Standing standing = floor_.standings().load(player, machine.id());
  const Payout payout =
      hasOpenCardGame(standing) ? reopenCardGame(machine, *standing.cards) : spin(player, visit, standing);
  floor_.standings().save(player, machine.id(), standing);
  visits_.save(player.id, visit);

  Bet::Reply reply = Floor::show(machine, payout);
  reply.bigWin = payout.celebration == BonusType::BigWin ? 1 : 0;
  reply.jackpotl = jackpotOf(payout);
  reply.info = info(player, visit.room, standing);
  reply.info.scatter = payout.scatterWin;
  // This is what the round has won, while info's freeSpin is what is left to play. If a free spin
  // with 2 more behind it wins 10, this is 10 and freeSpin is 12.
  reply.info.isfreeSpin = payout.spin.freeSpins;
  // Room::info puts the player's own seat first, so the front seat is theirs.
  reply.info.seats.front().bonusesType = payout.celebration;
  reply.otherInfo = huntOf(machine, standing.progress);
  reply.cue = protocol::slots::Cue{payout.spin.cardLevel};
  return reply;
}

Payout FreePlay::spin(Player& player, Visit& visit, Standing& standing) {
  const Machine& machine = floor_.machine(visit.room.gameId());
  // takeBet may refuse, so it comes before any change to the visit or the card game.
  Payout payout = floor_.takeBet(player, machine, visit.room.betRate, standing);
  visit.lastBetAt = hall_.now();
  // The rate of the payout can differ from the room's: payOut plays a free spin at the rate that
  // won it.
  visit.lastBetRate = payout.betRate;
  visit.room.shareScatter(machine, payout.spin.scatterOdds);
  // Only reached when no card game is open, so this drops nothing but a finished one.
  standing.cards.reset();
  if (const int level = payout.spin.cardLevel; level > 0) {
    standing.cards = {payout.spin.stops, payout.betRate,
                      CardGame(floor_.tables().cardLevels, level, payout.stake, hall_.random)};
  }
  return payout;
}

FreePlay::GetBetRateInfo::Reply FreePlay::poll(Player& player, const GetBetRateInfo::Request& request) {
  Visit visit = visitOf(player, request);
  floor_.checkRate(request.betRate);
  // A new rate counts as activity and a repeated one does not; otherwise the screen's own polling
  // would keep an idle player in the seat for good.
  if (std::exchange(visit.room.betRate, request.betRate) != request.betRate) visit.activeAt = hall_.now();

  GetBetRateInfo::Reply reply;
  // Judged before the neighbours play, so the very poll that expels a player already pays no
  // share.
  reply.kick = judgeIdleness(visit);
  const Amount share = visit.expelled ? 0 : playNeighbours(player, visit);
  // Built after the neighbours have played, so that it reads the pools they have fed and the
  // player with the share credited.
  reply.info = info(player, visit.room, floor_.standings().load(player, visit.room.gameId()));
  reply.info.seats.front().scatterRoomed = share;
  const protocol::OfferState offer = hall_.services.offerForRoom(player);
  reply.giftReward = offer.giftReward;
  reply.ispush = offer.ispush;
  visits_.save(player.id, visit);
  return reply;
}

// Gives what the player has been paid as a share of their scatter wins.
Amount FreePlay::playNeighbours(Player& player, Visit& visit) {
  const RoomRules& rules = floor_.tables().room;
  // Seats change first, so a neighbour whose time is up does not spin again.
  visit.room.comeAndGo(floor_);
  // After a gap of 60 seconds, spins that were due in the first 50 are moved up to the start of
  // the last 10, and only those 10 seconds are played.
  const int scatterOdds = visit.room.play(floor_, hall_.now() - kLongestCatchUp, hall_.now());

  const bool isPlaying = hall_.now() - visit.lastBetAt <= rules.activeFor * kSecond;
  // A player who has not bet lately gets the share at the first rate of the list, whatever they
  // staked before.
  const int betRate = isPlaying ? visit.lastBetRate : rules.betRates.front();
  const Amount share = shareOfScatter(floor_.machine(visit.room.gameId()), scatterOdds, betRate);
  player.creditChips(share);
  return share;
}

Kick FreePlay::judgeIdleness(Visit& visit) const {
  const RoomRules& rules = floor_.tables().room;
  const Milliseconds idle = hall_.now() - visit.activeAt;
  // Stored in the visit, so later activity does not undo it; only joining again gives a fresh
  // visit.
  if (idle >= rules.expelAfter * kSecond) visit.expelled = true;
  if (visit.expelled) return Kick::Expelled;
  return idle >= rules.warnAfter * kSecond ? Kick::Warned : Kick::None;
}

// The stake and the game that the request names are not believed: the server has its own record of both.
FreePlay::GetFlopInfo::Reply FreePlay::turnCards(Player& player, const GetFlopInfo::Request& request) {
  Visit visit = activeVisitOf(player, request);
  const int gameId = visit.room.gameId();
  Standing standing = floor_.standings().load(player, gameId);
  if (!standing.cards) throw Refusal("No card game is open.");

  CardGame& game = standing.cards->game;
  // Taken before the answer, because the prize is due only on the turn that ends the game. A
  // finished game that still answers pays nothing more.
  const bool wasOver = game.isOver();
  const auto reply = game.answer(request.lv, request.flopid);
  if (!reply) throw Refusal("Those cards cannot be turned.");
  if (game.isOver() && !wasOver) {
    player.creditChips(game.prize());
    player.countWinnings(gameId, game.prize());
    hall_.events.bonusWon.raise(player, {.gameId = gameId, .won = game.prize()});
  }
  floor_.standings().save(player, gameId, standing);
  visits_.save(player.id, visit);
  return *reply;
}

protocol::ServerReply FreePlay::exit(Player& player, const protocol::RoomRequest& request) {
  // An exit that arrives late, for a room the player has since left for another, must not end the
  // new visit.
  if (visits_.load(player.id).room.id() == request.roomID) leave(player);
  return {};
}

FreePlay::Visit FreePlay::visitOf(const Player& player, const protocol::RoomRequest& request) const {
  auto visit = visits_.find(player.id);
  if (!visit || visit->room.id() != request.roomID) throw Refusal("You have no seat in this room.");
  return std::move(*visit);
}

FreePlay::Visit FreePlay::activeVisitOf(const Player& player, const protocol::RoomRequest& request) const {
  Visit visit = visitOf(player, request);
  if (visit.expelled) throw Refusal("You were away too long and have lost your seat.");
  // Changes only the returned copy; the time counts once the caller has saved the visit.
  visit.activeAt = hall_.now();
  return visit;
}

protocol::slots::SlotRoomInfo FreePlay::info(Player& player, const Room& room, const Standing& standing) {
  auto info = room.info(floor_, player);
  info.freeSpin = standing.progress.freeSpins;
  return info;
}

}  // namespace server::slots
