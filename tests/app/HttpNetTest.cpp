#include <deque>

#include <gmock/gmock.h>

#include "app/net/HttpNet.h"
#include "engine/ports/HttpClient.h"
#include "engine/scene/Events.h"

namespace app {
namespace {

using engine::HttpResponse;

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

}  // namespace
}  // namespace app
