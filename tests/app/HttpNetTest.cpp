#include <deque>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/net/HttpNet.h"
#include "app/views/Screens.h"
#include "engine/ports/HttpClient.h"
#include "engine/scene/Events.h"
#include "platform/Surroundings.h"
#include "platform/net/CurlHttpClient.h"
#include "protocol/Wire.h"
#include "support/GameTest.h"

namespace app {
namespace {

using engine::HttpResponse;
using testing::HasSubstr;

/// Answers each request with the next of its outcomes, at the next poll.
class Outcomes final : public engine::HttpClient {
public:
  std::deque<HttpResponse> next;

  void send(engine::HttpRequest, Completion done) override { waiting_.push_back(std::move(done)); }
  void poll() override {
    for (auto& done : std::exchange(waiting_, {})) {
      done(next.front());
      next.pop_front();
    }
  }

private:
  std::vector<Completion> waiting_;
};

std::size_t countOf(const std::string& text, const std::string& line) {
  std::size_t count = 0;
  for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  return count;
}

TEST(HttpNet, NamesTheServerAndTheReasonOnceForEachChangeOfReasonButNoSecret) {
  const HttpResponse refused{.errorCode = 7, .error = "connection refused"};
  const HttpResponse timedOut{.errorCode = 28, .error = "timed out"};
  const HttpResponse unavailable{.status = 503};
  Outcomes client;
  client.next = {refused, refused, refused, timedOut, timedOut, unavailable, refused, refused};
  engine::Events events;
  HttpNet net(client, events, "https://player:hunter2@login.example:8443/api/");

  testing::internal::CaptureStderr();
  for (int order = 0; order < 7; ++order) {
    net.send("checkVersion", R"({"token": "t0ken"})");
    client.poll();
  }
  net.send("bet", "{}", "POST", "https://127.0.0.1:1/room?token=t0ken&x=");
  client.poll();
  const std::string console = testing::internal::GetCapturedStderr();

  EXPECT_EQ(countOf(console, "order error:\tcheckVersion\n"), 6);
  EXPECT_EQ(countOf(console, "xhr.status is: \t503\n"), 1);
  const std::string server = "No answer from https://login.example:8443/api/checkVersion: ";
  EXPECT_EQ(countOf(console, server + "connection refused\n"), 2);
  EXPECT_EQ(countOf(console, server + "timed out\n"), 1);
  EXPECT_EQ(countOf(console, "No answer from https://127.0.0.1:1/room: connection refused\n"), 1);
  EXPECT_THAT(console,
              testing::Not(testing::AnyOf(HasSubstr("hunter2"), HasSubstr("player"), HasSubstr("t0ken"))));
}

TEST(HttpNet, AnAddressOfAReplyMustBeEncryptedWhereTheSignInIs) {
  struct Case {
    std::string login;
    std::string handedOut;
    bool isTaken;
  };
  for (const auto& [login, handedOut, isTaken] : std::vector<Case>{
           {"https://login.spinhall.example/api/", "http://lobby.spinhall.example/api/", false},
           {"https://login.spinhall.example/api/", "HTTP://lobby.spinhall.example/api/", false},
           {"https://login.spinhall.example/api/", "ftp://lobby.spinhall.example/api/", false},
           {"HTTPS://login.spinhall.example/api/", "lobby.spinhall.example/api/", false},
           {"https://login.spinhall.example/api/", "", false},
           {"https://login.spinhall.example/api/", "http://updates.spinhall.example/api/", true},
           {"https://login.spinhall.example/api/", "HTTPS://lobby.spinhall.example/api/", true},
           {"http://127.0.0.1:11101/api/", "http://127.0.0.1:11102/api/", true},
           {"http://127.0.0.1:11101/api/", "https://lobby.spinhall.example/api/", true},
       }) {
    SCOPED_TRACE(fmt::format("{} and {}", login, handedOut));
    Outcomes client;
    engine::Events events;
    // The update server's address is the player's choice, as the login server's is.
    HttpNet net(client, events, login, "http://updates.spinhall.example/api/");
    std::vector<EvtHttpCB> replies;
    const auto listening =
        events.listen<EvtHttpCB>(0, [&](const EvtHttpCB& reply) { replies.push_back(reply); });
    client.next = {{.status = 200, .body = protocol::encodeReply(R"({"flag": 0})")}};

    testing::internal::CaptureStderr();
    net.send("getLobbyInfo", R"({"token": "secret"})", "POST", handedOut, Request::Silent);
    EXPECT_TRUE(replies.empty());
    net.poll();
    const std::string console = testing::internal::GetCapturedStderr();
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(replies[0]._order, "getLobbyInfo");
    EXPECT_EQ(replies[0]._show, Request::Silent);
    EXPECT_EQ(replies[0]._usedata.has_value(), isTaken);
    EXPECT_EQ(client.next.empty(), isTaken);
    if (isTaken) {
      EXPECT_EQ(console, "");
    } else {
      EXPECT_EQ(console, "refused the server address " + handedOut +
                             ": it is not encrypted, as the login server's is\n");
    }
  }
}

/// The local server as one away from this machine would be: every address that it hands out is https.
class EncryptedServers : public support::GameTest {
protected:
  EncryptedServers() : GameTest({.encrypted = true}) {}

  /// What the game said on the console while the script ran.
  std::string consoleOf(std::string_view lines) {
    testing::internal::CaptureStderr();
    script(lines);
    return testing::internal::GetCapturedStderr();
  }

  /// A lobby of one game, whose tile gives the plain address.
  void enterLobbyWithAPlainRoomAddress() {
    game.line().always("entry", R"({"games": [{"id": 1, "playID": 1, "line": 9,
                                              "url": "http://127.0.0.1/slots/"}]})");
    enterLobby();
  }
};

constexpr std::string_view kPlainRoom = "http://127.0.0.1/slots/";

TEST_F(EncryptedServers, APlainLobbyAddressIsRefusedInOneLineAndNothingIsSentThere) {
  const std::string console = consoleOf(R"(until touristBtn
wait 0.5
patch login {"serve": [{"url": "http://127.0.0.1/api/"}]}
tap touristBtn
until screen LoadingScene
until screen LoginScene)");
  EXPECT_EQ(countOf(console, "refused the server address"), 1) << console;
  EXPECT_EQ(countOf(console, "refused the server address http://127.0.0.1/api/: "), 1) << console;
  EXPECT_EQ(countOf(console, "order error"), 0) << console;
  EXPECT_EQ(countOf(console, "No answer"), 0) << console;
  EXPECT_EQ(sent("entry"), 0U);
}

TEST_F(EncryptedServers, ATilesPlainAddressIsNeverUsedSoTheRoomThatTheJoinNamesOpensWithoutAWord) {
  enterLobbyWithAPlainRoomAddress();
  const std::string console = consoleOf("tap #1/itemBack\nuntil screen solt1.MainScene");
  EXPECT_EQ(countOf(console, "refused"), 0) << console;
  EXPECT_THAT(netData().mRoomUrl, testing::StartsWith("https://"));
}

TEST_F(EncryptedServers, APlainRoomAddressIsRefusedInOneLineWhereverItCameFrom) {
  for (const bool fromTheTile : {false, true}) {
    SCOPED_TRACE(fromTheTile ? "the tile's address too" : "the join's address");
    if (fromTheTile) {
      game.restart();
      enterLobbyWithAPlainRoomAddress();
    } else {
      enterLobby();
    }
    forget();
    game.line().patch("jointGame", fmt::format(R"({{"url": "{}"}})", kPlainRoom));
    const std::string console = consoleOf(R"(tap #1/itemBack
until screen solt1.LoadingScene
until poorNetwork)");
    EXPECT_EQ(countOf(console, "refused the server address"), 1) << console;
    EXPECT_EQ(countOf(console, fmt::format("refused the server address {}: ", kPlainRoom)), 1) << console;
    EXPECT_EQ(countOf(console, "order error"), 0) << console;
    EXPECT_EQ(countOf(console, "No answer"), 0) << console;
    EXPECT_EQ(sent("getInfo"), 0U);
    EXPECT_THAT(requests(), testing::Contains("jointGame"));
  }
}

}  // namespace
}  // namespace app
