/*
 * Runs each player's match from entry to prize. join() takes the entry fee and stores a Match
 * under the player's id, bet() and poll() move it on, and settle() ranks the player against the
 * room's neighbours and mails the result. Handlers work on a loaded copy, so a change lasts only
 * once it is saved. No timer ends a match: the clock is looked at when the player bets, polls,
 * joins, leaves or shows up in the lobby.
 */
#include "server/slots/Tournament.h"

#include <algorithm>
#include <functional>

#include <fmt/core.h>

namespace server::slots {

Tournament::Tournament(Floor& floor)
    : floor_(floor),
      hall_(floor.hall()),
      rules_(floor.tables().tournament),
      machine_(floor.machine(rules_.id)),
      matches_(hall_.database, "slotMatch") {
  // The hall keeps this pointer, and the handlers below are bound to it too, so the object must
  // stay at its address for as long as the hall may call it.
  hall_.rooms[rules_.id] = this;
  hall_.router.on<GetInfo>(Tournament::door(), std::bind_front(&Tournament::welcome, this));
  hall_.router.on<Bet>(Tournament::door(), std::bind_front(&Tournament::bet, this));
  hall_.router.on<GetBetRateInfo>(Tournament::door(), std::bind_front(&Tournament::poll, this));
  hall_.router.on<protocol::slots::ExitGame>(Tournament::door(), std::bind_front(&Tournament::exit, this));

  // The screen's menu leaves without a word, so a match can run out while its player is in the lobby.
  const auto settleFromLobby = [this](Player& player, const auto&) { settleIfTimeIsUp(player); };
  hall_.events.entering.listen(settleFromLobby);
  hall_.events.lobbyPolled.listen(settleFromLobby);
}

void Tournament::describe(const Game&, protocol::LobbyGame& listing) {
  floor_.describe(machine_, listing);
  listing.goods = rules_.cost.num;
  protocol::MatchTerms terms{.time = length(), .cost = rules_.cost};
  // Lists only the item ids of the first prize, without amounts. The table needs at least one
  // place for this.
  for (const ItemAmount& item : rules_.places.front().prize) terms.rewards.push_back(item.id);
  listing.others.match = terms;
}

RoomId Tournament::join(Player& player, const Game&) {
  // Has to come first: a match that ran out unnoticed becomes settled here, so the code below
  // charges for a new one instead of reopening it.
  settleIfTimeIsUp(player);
  auto match = matches_.find(player.id);
  if (match && !match->settled) {
    match->room.renumber(hall_.random);
  } else {
    // The debit comes before the match is made, so a player who cannot pay leaves the stored
    // record as it was.
    if (!player.debit(rules_.cost))
      throw Refusal("You cannot pay the entry.", protocol::Flag::CannotPayEntry);
    match = Match{.room = Room(floor_, machine_), .endsAt = hall_.now() + length()};
  }
  match->seated = true;
  matches_.save(player.id, *match);
  return match->room.id();
}

void Tournament::leave(Player& player) {
  settleIfTimeIsUp(player);
  auto match = matches_.find(player.id);
  if (!match) return;
  // A settled match has nothing left to return to. One still running is kept with its seat empty,
  // so that join() can resume it.
  if (match->settled) return matches_.erase(player.id);
  match->seated = false;
  matches_.save(player.id, *match);
}

Tournament::GetInfo::Reply Tournament::welcome(Player& player, const GetInfo::Request& request) {
  const Match match = matchOf(player, request);
  return {{}, info(player, match), floor_.base(machine_, match.room.betRate)};
}

Tournament::Bet::Reply Tournament::bet(Player& player, const Bet::Request& request) {
  Match match = matchOf(player, request);
  // Checked before takeBet(), so a refused bet costs nothing.
  if (match.settled || isGraceOver(match)) throw Refusal("The match is over.");
  floor_.checkBet(machine_, request);
  match.room.betRate = request.betRate;

  Standing standing = floor_.standings().load(player, rules_.id);
  const Payout payout = floor_.takeBet(player, machine_, request.betRate, standing);
  floor_.standings().save(player, rules_.id, standing);
  // Must precede settle(), which ranks by this sum; otherwise a late spin's win would not count.
  match.won += payout.win();
  // Only the one spin that was under way when the time ran out may be late.
  if (isTimeUp(match)) settle(player, match);
  matches_.save(player.id, match);

  Bet::Reply reply = Floor::show(machine_, payout);
  if (payout.jackpotWin > 0) reply.jackpot = {.id = payout.spin.jackpotTier, .chips = payout.jackpotWin};
  reply.info = info(player, match);
  return reply;
}

Tournament::GetBetRateInfo::Reply Tournament::poll(Player& player, const GetBetRateInfo::Request& request) {
  Match match = matchOf(player, request);
  floor_.checkRate(request.betRate);
  match.room.betRate = request.betRate;
  playRivals(match);
  // Waits for the grace to pass, and not just the time, so that a poll cannot close the match
  // ahead of the last spin's bet.
  if (isGraceOver(match)) settle(player, match);
  matches_.save(player.id, match);
  return {{}, info(player, match)};
}

protocol::ServerReply Tournament::exit(Player& player, const protocol::RoomRequest& request) {
  // An order that names another room than the current one changes nothing and still gets a plain
  // reply.
  if (matches_.load(player.id).room.id() == request.roomID) leave(player);
  return {};
}

// Refuses a seat that was given up and a room id that join() has since replaced. A settled match
// passes, so that its result can still be shown; bet() therefore checks for that itself.
Tournament::Match Tournament::matchOf(const Player& player, const protocol::RoomRequest& request) const {
  Match match = matches_.load(player.id);
  if (!match.seated || match.room.id() != request.roomID) throw Refusal("You have no seat in this room.");
  return match;
}

// The span opens at the start of the match and is capped at its end, so rivals win nothing more
// however late this is called. With an end at 500,000 and a length of 180,000 it opens at 320,000.
void Tournament::playRivals(Match& match) {
  match.room.play(floor_, match.endsAt - length(), std::min(hall_.now(), match.endsAt));
}

// A tie goes to the rival.
void Tournament::settle(Player& player, Match& match) {
  // Makes a second call harmless, so the prize is mailed once. The flag is set on the caller's
  // copy, and the caller must save it.
  if (match.settled) return;
  match.settled = true;
  // Brings the rivals up to the end of the match before their winnings are compared.
  playRivals(match);
  // If the rivals won 900, 500, 500 and 100 and the player 500, three are counted, and index 3 is
  // the fourth place.
  const auto ahead = std::ranges::count_if(
      match.room.neighbours(), [&match](const Neighbour& rival) { return rival.won >= match.won; });
  const TournamentRules::Place& place = rules_.places.at(ahead);
  const char* closing = place.prize.empty() ? "Better luck next time!" : "Here is your prize!";
  hall_.services.sendMail(player, {.title = "Slot Tournament",
                                   .message = fmt::format("You came {}. {}", place.name, closing),
                                   .goods = place.prize});
}

void Tournament::settleIfTimeIsUp(Player& player) {
  auto match = matches_.find(player.id);
  // The grace plays no part here: joining, leaving or being in the lobby settles the match as soon
  // as its time is up.
  if (!match || match->settled || !isTimeUp(*match)) return;
  settle(player, *match);
  matches_.save(player.id, *match);
}

// The screen has no ranking, so every seat's `wins` are those of this match: the cards show who leads.
protocol::slots::SlotRoomInfo Tournament::info(Player& player, const Match& match) {
  auto info = match.room.info(floor_, player);
  info.matchTimeMax = length();
  const auto& rivals = match.room.neighbours();
  for (auto& seat : info.seats) {
    // A seat that is not found among the rivals is the player's own.
    const auto rival = std::ranges::find(rivals, seat.no, &Neighbour::seat);
    seat.user.wins = rival == rivals.end() ? match.won : rival->won;
    // Past the end the difference is negative, and zero is shown instead.
    seat.matchTime = std::clamp<Milliseconds>(match.endsAt - hall_.now(), 0, length());
  }
  return info;
}

}  // namespace server::slots
