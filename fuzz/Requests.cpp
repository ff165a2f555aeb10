// Whatever a signed-in newcomer sends to the server. The input is in the form of the driver's transcript,
// one order a line: {"t": SECONDS, "request": ORDER, "body": {...}}.

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Fuzzer.h"
#include "protocol/Lobby.h"
#include "protocol/SignIn.h"
#include "server/LocalServer.h"

namespace fuzz {
namespace {

using namespace protocol;

constexpr int kNotFound = 404;
constexpr int kInternalError = 500;
constexpr Milliseconds kStart = 1'767'614'400'000;
// Keeps the conversion to milliseconds in range: 1e8 seconds come to 1e11, while a double too
// large for the integer would be undefined behaviour.
constexpr double kMostSeconds = 1e8;

// The body is not among the fields, as play() takes it from the document itself.
struct Line {
  double t = 0;
  std::string request;

  void fields(auto& field) {
    field("t", t);
    field("request", request);
  }
};

/// Starting a server takes far longer than an input, so one serves many players in turn.
struct House {
  static constexpr int kMostGuests = 200;

  // Stands before the server, so that it is set when the server is made. The clock reads it
  // through `this`, so a House must stay where it was made.
  Milliseconds now = kStart;
  int guests = 0;
  server::LocalServer server{{.seed = 1, .clock = [this] { return now; }}};
};

/// Keeps its account, token and room up to date and puts them into each order, so that handlers are reached.
class Client {
public:
  // Signs in as a new guest, whose number makes the device's name unique within the house.
  // Entering goes through play(), so that learnFrom() picks up the token. The level and diamonds
  // are given so that orders which ask for them can get further.
  explicit Client(House& house) : server_(house.server), now_(house.now), start_(house.now) {
    const Tourist::Request device{"device-" + std::to_string(++house.guests)};
    const auto guest = decode<Tourist::Reply>(send(Tourist::kName, toJsonText(device)).reader());
    account_ = guest.account;
    password_ = guest.password;
    play(R"({"request": "entry", "body": {}})");
    require(!token_.empty(), "a guest can enter");
    server_.editPlayer(account_, [](server::Player& player) {
      player.level = 20;
      player.vipLevel = 3;
      player.diamonds = 1000;
    });
  }

  // Text that is not JSON is sent as it stands, and JSON without an object as its body is skipped.
  void play(std::string_view text) {
    auto document = JsonDocument::parse(text);
    if (!document) return sendRaw(text);
    const auto body = document->reader().member("body");
    if (!body || !body->isObject()) return;

    const auto line = decode<Line>(document->reader());
    // Time does not run backwards: after a line at 10 seconds, one at 5 is still handled at 10.
    now_ = std::max(now_, start_ + static_cast<Milliseconds>(std::clamp(line.t, 0.0, kMostSeconds) * 1000));
    Json& request = document->value()["body"];
    // These replace whatever the input gave, since it could hardly guess a valid token.
    request["account"] = account_;
    request["password"] = password_;
    request["token"] = token_;
    request["roomID"] = room_.roomID;
    learnFrom(line.request, send(line.request, request.dump()).reader());

    const server::Player player = server_.player(account_);
    require(player.chips >= 0 && player.diamonds >= 0, "no balance is overdrawn");
  }

private:
  // Tries the text as an address too, then as the body of an entry whose headers were made for
  // another order and body.
  void sendRaw(std::string_view body) {
    server_.handle(body, {}, body);
    server_.handle("/api/entry", encodeRequest("bet", "{}").headers, body);
  }

  // An order goes to the API's address first and, if that answers 404, to the room's. Even a
  // refusal must be a reply that can be read.
  JsonDocument send(std::string_view order, std::string_view json) {
    const WireRequest request = encodeRequest(order, json);
    const auto post = [&](const std::string& address) {
      return server_.handle(address + std::string(order), request.headers, request.body);
    };
    server::Response response = post(server_.apiAddress());
    if (response.status == kNotFound) response = post(room_.url);
    require(response.status != kInternalError, "no order makes its handler fail");
    const auto reply = decodeReply(response.body);
    require(reply.has_value(), "every reply can be read");
    return *reply;
  }

  // A refused order teaches nothing, so the last good token and room stay in use.
  void learnFrom(std::string_view order, JsonReader reply) {
    if (!decode<ServerReply>(reply).ok()) return;
    if (order == Entry::kName) token_ = decode<Entry::Reply>(reply).token;
    if (order == JointGame::kName) room_ = decode<JointGame::Reply>(reply);
  }

  server::LocalServer& server_;
  // The house's own clock: the time that one client lets pass has passed for the next one too.
  Milliseconds& now_;
  Milliseconds start_;
  std::string account_;
  std::string password_;
  std::string token_;
  JointGame::Reply room_;
};

}  // namespace

void tryInput(std::string_view input) {
  static std::unique_ptr<House> house;
  // Each client raises the count by one, so a house takes guests 1 to 200, and the next input gets
  // a new server and clock.
  if (!house || house->guests >= House::kMostGuests) house = std::make_unique<House>();
  Client client(*house);
  std::istringstream lines{std::string(input)};
  for (std::string line; std::getline(lines, line);) client.play(line);
}

}  // namespace fuzz
