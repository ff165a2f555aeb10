#include <deque>

#include <gmock/gmock.h>

#include "app/net/HttpNet.h"
#include "engine/ports/HttpClient.h"
#include "engine/scene/Events.h"
#include "platform/Surroundings.h"
#include "platform/net/CurlHttpClient.h"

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
  net.send("bet", "{}", "POST", "http://127.0.0.1:1/room?token=t0ken&x=");
  client.poll();
  const std::string console = testing::internal::GetCapturedStderr();

  EXPECT_EQ(countOf(console, "order error:\tcheckVersion\n"), 6);
  EXPECT_EQ(countOf(console, "xhr.status is: \t503\n"), 1);
  const std::string server = "No answer from https://login.example:8443/api/checkVersion: ";
  EXPECT_EQ(countOf(console, server + "connection refused\n"), 2);
  EXPECT_EQ(countOf(console, server + "timed out\n"), 1);
  EXPECT_EQ(countOf(console, "No answer from http://127.0.0.1:1/room: connection refused\n"), 1);
  EXPECT_THAT(console,
              testing::Not(testing::AnyOf(testing::HasSubstr("hunter2"), testing::HasSubstr("player"),
                                          testing::HasSubstr("t0ken"))));
}

TEST(HttpNet, AHandedOutAddressMustBeEncryptedWhereTheSignInIs) {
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
           {"https://login.spinhall.example/api/", "HTTPS://lobby.spinhall.example/api/", true},
           {"http://127.0.0.1:11101/api/", "http://127.0.0.1:11102/api/", true},
           {"http://127.0.0.1:11101/api/", "https://lobby.spinhall.example/api/", true},
       }) {
    platform::CurlHttpClient client;
    engine::Events events;
    const HttpNet net(client, events, login);
    testing::internal::CaptureStderr();
    const std::string address = net.handedOut(handedOut);
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(address, isTaken ? handedOut : HttpNet::kNowhere) << handedOut;
    EXPECT_EQ(console.empty(), isTaken) << console;
    if (!isTaken) {
      EXPECT_THAT(console, HasSubstr("refused the server address " + handedOut + ":"));
    }
  }
}

TEST(HttpNet, ARefusedAddressIsAnUnreachableServer) {
  platform::CurlHttpClient client;
  engine::Events events;
  HttpNet net(client, events, "https://login.spinhall.example/api/");
  std::vector<EvtHttpCB> replies;
  const auto listening =
      events.listen<EvtHttpCB>(0, [&](const EvtHttpCB& reply) { replies.push_back(reply); });

  testing::internal::CaptureStderr();
  net.send("getLobbyInfo", R"({"token": "secret"})", "POST", net.handedOut("http://127.0.0.1:9/api/"));
  ASSERT_TRUE(platform::eventually([&] { return client.poll(), !replies.empty(); }));
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("order error:\tgetLobbyInfo"));
  ASSERT_EQ(replies.size(), 1);
  EXPECT_FALSE(replies[0]._usedata);
  EXPECT_EQ(replies[0]._order, "getLobbyInfo");
}

}  // namespace
}  // namespace app
