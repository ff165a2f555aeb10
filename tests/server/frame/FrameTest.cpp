/*
 * Checks what holds for every order: a failed one is rolled back, a malformed one gets a readable
 * error, and replies repeat only under a given seed. It also checks the computer players that the
 * hall invents. Tests reach behind the orders with transact, which lends them the hall, its router
 * and its database.
 */
#include "protocol/Base64.h"
#include "protocol/SignIn.h"
#include "server/ServerFixture.h"
#include "server/frame/Hall.h"
#include "server/store/RecordStore.h"

namespace server {
namespace {

using namespace protocol;

// An order that exists only in these tests; its handler is registered on the router by the test
// that sends it.
struct Windfall {
  static constexpr std::string_view kName = "windfall";
  using Request = SignedRequest;
  using Reply = ServerReply;
};

class Frame : public ServerFixture {
protected:
  std::int64_t playerCount() {
    std::int64_t count = 0;
    server().transact(
        [&count](Hall& hall) { count = *hall.database.integer("SELECT count(*) FROM players"); });
    return count;
  }
};

TEST_F(Frame, AnOrderThatIsRefusedOrBreaksLeavesNothingBehind) {
  std::function<void()> ending;
  // Empty until the transaction below, because the store needs the hall's database to be built.
  std::optional<RecordStore<int>> payouts;
  server().transact([&](Hall& hall) {
    payouts.emplace(hall.database, "payouts");
    hall.router.on<Windfall>([&](Player& lucky) {
      lucky.creditChips(5);
      payouts->save(lucky.id, payouts->load(lucky.id) + 1);
      // Runs after both the chips and the record have changed, so a throw here has something to
      // undo. Being captured by reference, it can be swapped between calls.
      ending();
      return ServerReply{};
    });
  });
  const Player before = player();

  ending = [] { throw Refusal("Not today.", Flag::CannotPayEntry); };
  const ServerReply refused = call<Windfall>();
  EXPECT_EQ(refused.flag, Flag::CannotPayEntry);
  EXPECT_EQ(refused.msg, "Not today.");
  ending = [] { throw std::out_of_range("a fault in a handler"); };
  // A refusal comes back as a reply with its flag and message, but any other exception reaches the
  // caller as a failed call.
  EXPECT_THROW(call<Windfall>(), std::runtime_error);
  ending = [] {};
  EXPECT_EQ(call<Windfall>().stamp, kStart / 1000);

  // Three calls each added 5 chips and one payout, but only the last was kept: 5 and 1, not 15 and
  // 3.
  EXPECT_EQ(player().chips, before.chips + 5);
  EXPECT_EQ(payouts->load(before.id), 1);
}

TEST_F(Frame, AnUnknownOrderOrAMalformedBodyIsAnErrorAndChangesNothing) {
  // In turn: an unknown order, a path outside the orders, a body that is not base64, JSON cut
  // short, an array in place of an object, and very deep nesting.
  const std::pair<const char*, std::string> cases[] = {
      {"/api/nonsense", toBase64("{}")},       {"/elsewhere/tourist", toBase64("{}")},
      {"/api/tourist", R"({"imei":"plain"})"}, {"/api/tourist", toBase64(R"({"imei":)")},
      {"/api/tourist", toBase64("[]")},        {"/api/tourist", toBase64(std::string(100'000, '['))},
  };
  for (const auto& [path, body] : cases) {
    const Response response = server().handle(path, {}, body);
    EXPECT_FALSE(isDelivered(response.status)) << path;
    EXPECT_FALSE(decode<ServerReply>(decodeReply(response.body).value().reader()).ok()) << path;
  }
  EXPECT_EQ(playerCount(), 1);
}

TEST_F(Frame, OnlyASeedMakesRepliesRepeat) {
  const auto firstGuest = [](std::optional<std::uint64_t> given) {
    // The clock stands still and each call starts a new server, so the seed is all that can make
    // two replies differ.
    return LocalServer({.seed = given, .clock = [] { return kStart; }}).handle("/api/tourist", {}, "").body;
  };
  EXPECT_EQ(firstGuest(7), firstGuest(7));
  EXPECT_NE(firstGuest(7), firstGuest(8));
  EXPECT_NE(firstGuest(std::nullopt), firstGuest(std::nullopt));
}

TEST_F(Frame, ComputerPlayersAreDistinctAndFitTheirGame) {
  constexpr Amount kStake = 1000;
  server().transact([&](Hall& hall) {
    // The theme that opens last asks the most of its players.
    const int lastTheme =
        std::ranges::max(slotThemes(hall.games), {}, [&](int id) { return hall.games.find(id)->level; });
    std::vector<PlayerId> present;
    std::set<std::string> names;
    std::set<int> faces;
    for (int seat = 0; seat < 30; ++seat) {
      const Player invented = hall.computerPlayers.invent(hall.random, lastTheme, kStake, present);
      present.push_back(invented.id);
      EXPECT_TRUE(names.insert(invented.name).second) << invented.name;
      // The first 16 seats, 0 to 15, must each bring a new face; seats 16 to 29 must repeat one.
      EXPECT_EQ(faces.insert(invented.avatar).second, seat < 16) << "a face is used twice only when all are";
      // An invented player is not entered among the hall's own players.
      EXPECT_EQ(hall.players.find(invented.id), nullptr);
      EXPECT_GE(invented.level, hall.games.find(lastTheme)->level);
      EXPECT_GT(invented.chips, 100 * kStake);
    }
  });
}

}  // namespace
}  // namespace server
