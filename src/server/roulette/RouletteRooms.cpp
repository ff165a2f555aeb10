/*
 * Connects the roulette tables to the hall: lobby listings, joining, leaving and the orders sent
 * from a seat. An order loads the stored sitting, brings it up to date through a Croupier, lets
 * its handler act, and saves it again. Joining either resumes a paid match or settles the old seat
 * and lays a new table. Players who turn up in the lobby have their unfinished bets settled.
 */
#include "server/roulette/RouletteRooms.h"

#include <algorithm>

#include "server/roulette/Company.h"
#include "server/roulette/Croupier.h"
#include "server/roulette/TableView.h"
#include "server/roulette/Tournament.h"

namespace server::roulette {

using namespace protocol::roulette;
using protocol::BetKind;
using protocol::RoomRequest;

/// What the handler of a room's order works on.
struct RouletteRooms::Visit {
  Player& player;
  const House house;
  Sitting sitting;

  // Made anew for each call, as all lasting state is in the sitting. It refers into this visit and
  // must not outlive it.
  Croupier croupier() { return {house, sitting, player}; }
  TableView view() const { return {house, sitting, player}; }

  void expectMatch() const {
    if (!sitting.match) throw Refusal("This table holds no tournament.");
  }
};

namespace {

void chargeEntry(Player& player, const MatchRules& rules) {
  if (!player.debit(rules.cost)) throw Refusal("You cannot pay the entry.", protocol::Flag::CannotPayEntry);
}

}  // namespace

RouletteRooms::RouletteRooms(Hall& hall)
    : hall_(hall),
      terms_(hall.loadRecord<Terms>("roulette")),
      pays_(protocol::Table<BetKind>::load(hall.options.resFolder / BetKind::kTable)),
      sittings_(hall.database, "roulette") {
  // The hall keeps a pointer to this object for every table, and the listeners below hold it too,
  // so it must outlive their use.
  for (const TableTerms& table : terms_.tables) hall.rooms[table.id] = this;
  hall.events.entering.listen([this](Player& player, auto&) { settleAbandonedSeat(player); });
  hall.events.lobbyPolled.listen([this](Player& player, auto&) { settleAbandonedSeat(player); });
  serveRounds();
  serveTournament();
}

void RouletteRooms::describe(const Game& game, protocol::LobbyGame& listing) {
  const TableTerms& table = houseOf(game.id).table;
  listing.others.bet = table.smallestChip();
  listing.others.maxBet = table.base.maxChips;
  // The price of getting in: the entry cost of a tournament, or one smallest chip in free play.
  listing.goods = table.match ? table.match->cost.num : table.smallestChip();
  if (!table.match) return;

  // A match begins when its player enters, so the whole of its time is always on offer.
  const MatchRules& rules = *table.match;
  protocol::MatchTerms match{rules.time, static_cast<double>(rules.time), rules.rounds, rules.cost, {}};
  for (const ItemAmount& prize : rules.prizes) {
    // Names each kind of prize once: prizes of items 1, 1 and 2 give the list 1, 2.
    if (std::ranges::count(match.rewards, prize.id) == 0) match.rewards.push_back(prize.id);
  }
  listing.others.match = std::move(match);
}

RoomId RouletteRooms::join(Player& player, const Game& game) {
  const House house = houseOf(game.id);
  std::optional<Sitting> sitting = sittingOf(player);
  // rejoinMatch gives false before changing anything, so leave, which loads its own copy, settles
  // the same state.
  if (!sitting || !rejoinMatch(house, *sitting, player)) {
    leave(player);
    sitting = layTable(house);
    if (const auto& rules = house.table.match) {
      // A refusal throws here, before the new sitting is saved.
      chargeEntry(player, *rules);
      sitting->match = Match{.endsAt = hall_.now() + rules->time, .roundsLeft = rules->rounds};
    }
  }
  sittings_.save(player.id, *sitting);
  return sitting->roomId;
}

void RouletteRooms::leave(Player& player) {
  std::optional<Sitting> sitting = sittingOf(player);
  if (!sitting) return;
  const House house = houseOf(sitting->gameId);
  // The last round must be settled before the match ends, so that its winnings still count.
  Croupier(house, *sitting, player).clearTable();
  if (sitting->match) endMatch(house, *sitting, player);
  sittings_.erase(player.id);
}

template <class Order, class Handler>
void RouletteRooms::serve(Handler handler) {
  hall_.router.on<Order>(door(), [this, handler](Player& player, const typename Order::Request& request) {
    std::optional<Sitting> sitting = sittingOf(player);
    // The room id ties an order to one sitting, so an order from an earlier table cannot act on
    // the present one.
    if (!sitting || sitting->roomId != request.roomID) throw Refusal("You are no longer at this table.");
    // Braced initializers run from left to right, so gameId is read before the sitting is moved
    // away.
    Visit visit{player, houseOf(sitting->gameId), std::move(*sitting)};
    visit.croupier().catchUp();
    typename Order::Reply reply = handler(visit, request);
    // A handler that throws skips this, and its changes to the sitting are not stored.
    sittings_.save(player.id, visit.sitting);
    return reply;
  });
}

// Of these orders only GetInfo and GetRouletteInfo open betting; the others work on the round as
// catchUp left it.
void RouletteRooms::serveRounds() {
  serve<GetInfo>([](Visit& visit, const RoomRequest&) {
    visit.croupier().openBettingIfDue();
    return GetInfo::Reply{{}, visit.view().roomInfo(), visit.house.table.base};
  });
  serve<GetRouletteInfo>([this](Visit& visit, const RoomRequest&) {
    visit.croupier().openBettingIfDue();
    GetRouletteInfo::Reply reply;
    // A tournament's screen shows no offer, and would use up the one call to open it.
    if (!visit.sitting.match) reply.offer = hall_.services.offerForRoom(visit.player);
    reply.info = visit.view().roomInfo();
    return reply;
  });
  serve<GetBetInfo>([](const Visit& visit, const RoundRequest&) { return visit.view().bets(); });
  serve<Bet>([this](Visit& visit, const Bet::Request& request) {
    visit.croupier().placeBets(request.rounds, request.bets);
    // The reply carries the bets as they now stand, so a client whose list was turned down sees
    // the ones still in force.
    return Bet::Reply{{}, visit.sitting.turn.bets, hall_.progression.report(visit.player)};
  });
  serve<ChangeState>([](Visit& visit, const ChangeState::Request& request) {
    using State = protocol::RouletteSeatState;
    // Readiness cannot be withdrawn: any other state is ignored, and the reply tells which one
    // holds.
    if (request.state == State::Ready) visit.croupier().declareReady();
    return ChangeState::Reply{{}, visit.sitting.turn.ready ? State::Ready : State::Betting};
  });
  serve<GetResult>([](Visit& visit, const RoundRequest& request) {
    using State = protocol::RouletteResultState;
    const auto result = visit.croupier().fetchResult(request.rounds);
    return GetResult::Reply{{}, result ? State::Ready : State::Pending, result};
  });
  // A late order from an earlier room must not free the seat in this one.
  hall_.router.on<ExitGame>(door(), [this](Player& player, const RoomRequest& request) {
    // Registered without serve, because a player who has no seat here should get a plain reply and
    // no refusal.
    const std::optional<Sitting> sitting = sittingOf(player);
    if (sitting && sitting->roomId == request.roomID) leave(player);
    return ExitGame::Reply{};
  });
}

void RouletteRooms::serveTournament() {
  serve<GetRank>([](const Visit& visit, const SeatRequest&) {
    visit.expectMatch();
    return visit.view().ranking();
  });
  serve<GetRankReawrd>([](const Visit& visit, const SeatRequest&) {
    visit.expectMatch();
    std::vector<protocol::RankPrize> wins;
    int rank = 0;
    // Ranks follow the order of the prizes, starting at 1.
    for (const ItemAmount& prize : visit.house.table.match->prizes) wins.push_back({++rank, prize});
    return GetRankReawrd::Reply{{}, std::move(wins)};
  });
}

// The House returned refers to this object's terms and pay table and is valid only as long as they
// are.
House RouletteRooms::houseOf(int gameId) const {
  const auto table = std::ranges::find(terms_.tables, gameId, &TableTerms::id);
  if (table == terms_.tables.end()) throw Refusal("This table is closed.");
  return {hall_, pays_, *table, table->match ? terms_.tournament : terms_.freePlay, terms_.habits};
}

// A stored sitting can outlive its table, and must then not lock its player out.
std::optional<Sitting> RouletteRooms::sittingOf(Player& player) {
  std::optional<Sitting> sitting = sittings_.find(player.id);
  if (!sitting || std::ranges::count(terms_.tables, sitting->gameId, &TableTerms::id) > 0) return sitting;
  // A settled turn still lists its bets though they have been paid, so returning them would pay
  // twice. In any other phase the stake is still owed.
  if (sitting->turn.phase != Turn::Phase::Settled) player.creditChips(totalOf(sitting->turn.bets));
  sittings_.erase(player.id);
  return std::nullopt;
}

// Rounds that are paid for are not charged again, so a lost reply or a restart costs nothing.
bool RouletteRooms::rejoinMatch(const House& house, Sitting& sitting, Player& player) const {
  if (!sitting.match || sitting.gameId != house.table.id) return false;
  const MatchRules& rules = *house.table.match;
  Match& match = *sitting.match;
  // With a last call of 60000 and 45000 left, the player gets a new match instead.
  if (match.over || match.endsAt - hall_.now() < rules.lastCall) return false;

  // This may play out the last paid round, so the rounds left are looked at only afterwards.
  Croupier(house, sitting, player).clearTable();
  if (match.roundsLeft == 0) {
    chargeEntry(player, rules);
    // A further entry buys more rounds in the same match; its end time and winnings stay.
    match.roundsLeft = rules.rounds;
  }
  return true;
}

// The seat itself stays: a match may be taken up again, and a lobby's poll may have crossed the joining.
void RouletteRooms::settleAbandonedSeat(Player& player) {
  std::optional<Sitting> sitting = sittingOf(player);
  if (!sitting) return;
  // Once the time is up there is nothing to return to, so the match is ended and the seat given
  // up.
  if (sitting->match && hall_.now() >= sitting->match->endsAt) return leave(player);
  // Clearing the table empties the bets, so later lobby polls stop here.
  if (sitting->turn.bets.empty()) return;
  const House house = houseOf(sitting->gameId);
  Croupier(house, *sitting, player).clearTable();
  sittings_.save(player.id, *sitting);
}

}  // namespace server::roulette
