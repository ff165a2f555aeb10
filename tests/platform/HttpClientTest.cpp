/*
 * Runs CurlHttpClient against a WebServer within the test and checks what its callers may rely on:
 * answers come through poll(), failures come as status 0 with a reason, and bodies, redirects and
 * limits are handled as the request says. Most tests go through exchange(), which sends one
 * request and polls until its answer is there; the last one sends by itself to have several under
 * way.
 */
#include <gmock/gmock.h>

#include "platform/Surroundings.h"
#include "platform/WebServer.h"
#include "platform/net/CurlHttpClient.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using engine::HttpRequest;
using engine::HttpResponse;

class HttpClientTest : public testing::Test {
protected:
  // Sends one request and returns its answer. The callback must not run within send(), only from a
  // later poll(), and the poll() after the answer would show one delivered twice. Without any
  // answer, at(0) throws and ends the test.
  HttpResponse exchange(HttpRequest request) {
    std::vector<HttpResponse> responses;
    http.send(std::move(request), [&](HttpResponse response) { responses.push_back(std::move(response)); });
    EXPECT_TRUE(responses.empty());
    EXPECT_TRUE(eventually([&] { return http.poll(), !responses.empty(); }));
    http.poll();
    EXPECT_EQ(responses.size(), 1);
    return responses.at(0);
  }

  // Declared before the client and so destroyed after it: the server is still there while the
  // client ends with requests under way.
  WebServer server;
  CurlHttpClient http;
};

TEST_F(HttpClientTest, PostsTheBodyAndHeadersAsGivenAndHandsBackAnyStatus) {
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  server.serve("/api/bet", {std::string("a\0b", 3), 500});
  for (const std::string& body : {std::string(20'000, 'x'), std::string()}) {
    const auto response = exchange({"POST", server.url("/api/bet"), {{"Original-Encrypt", "b"}}, body});
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.body, std::string("a\0b", 3));

    const auto visit = server.takeVisits().at(0);
    EXPECT_EQ(visit.method, "POST");
    EXPECT_EQ(visit.body, body);
    EXPECT_EQ(visit.headers.at("Original-Encrypt"), "b");
    // libcurl adds a form's content type to a POST by itself unless told not to.
    EXPECT_FALSE(visit.headers.contains("Content-Type"));
  }
}

TEST_F(HttpClientTest, WhatIsNoWholeAnswerHasStatusZero) {
  server.serve("/long", {std::string(101, 'x')});
  server.serve("/slow", {.delay = 300ms});
  server.serve("/cut", {.body = "half", .cutOff = true});
  server.serve("/local", {.status = 302, .location = "file:///etc/passwd"});
  // An empty reason asks only for some error text. The first request fails by a single byte, 101
  // against a limit of 100.
  const std::pair<HttpRequest, std::string> requests[] = {
      {{.url = server.url("/long"), .maxReplyBytes = 100}, ""},
      {{.url = server.url("/slow"), .timeoutMilliseconds = 30}, "timed out"},
      {{.url = server.url("/cut")}, ""},
      {{.url = server.url("/local")}, ""},
      {{.url = "http://127.0.0.1:1/"}, "connection refused"},
      {{.url = "file:///etc/passwd"}, ""},
      {{.url = ""}, ""},
  };
  for (const auto& [request, reason] : requests) {
    const auto response = exchange(request);
    EXPECT_EQ(response.status, 0) << request.url;
    EXPECT_EQ(response.body, "") << request.url;
    EXPECT_NE(response.error, "") << request.url;
    if (!reason.empty()) {
      EXPECT_EQ(response.error, reason) << request.url;
    }
  }
}

// A download goes to its receiver as it comes, within the same bound, and the receiver may cut it off.
TEST_F(HttpClientTest, ABodyMayBeTakenInPiecesAsItComes) {
  const std::string large(3'000'000, 'x');
  server.serve("/large", {large});
  // A limit of exactly the body's size lets it through, one byte less does not, and in the third
  // case the receiver itself refuses once it holds more than 100,000 bytes.
  for (const auto& [limit, refuseAfter, whole] : {std::tuple{large.size(), large.size(), true},
                                                  {large.size() - 1, large.size(), false},
                                                  {large.size(), std::size_t{100'000}, false}}) {
    std::string received;
    int pieces = 0;
    HttpRequest request{.url = server.url("/large"), .maxReplyBytes = limit};
    request.receiveBody = [&, refuseAfter = refuseAfter](std::string_view piece) {
      ++pieces;
      received += piece;
      return received.size() <= refuseAfter;
    };
    const auto response = exchange(request);
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(response.status, whole ? 200 : 0);
    EXPECT_EQ(received == large, whole);
    EXPECT_GT(pieces, 1);
  }
}

TEST_F(HttpClientTest, OnlyDownloadsAreRedirected) {
  server.serve("/old", {.status = 307, .location = server.url("/new")});
  server.serve("/new", {"here"});
  EXPECT_EQ(exchange({.url = server.url("/old")}).body, "here");
  // Status 307 asks for the same method and body at the new place, so following it would send the
  // token on; the caller gets the redirect itself instead.
  EXPECT_EQ(exchange({"POST", server.url("/old"), {}, "token"}).status, 307);
}

TEST_F(HttpClientTest, ASlowRequestHoldsUpNeitherOthersNorTheEnd) {
  server.serve("/slow", {.delay = 500ms});
  // This callback captures nothing, since its answer may still be due when the test's own
  // variables are gone.
  http.send({.url = server.url("/slow")}, [](const HttpResponse&) {});
  bool followedUp = false;
  http.send({.url = server.url("/first")}, [&](const HttpResponse&) {
    // Sent from within a callback, hence while poll() is running, which the client must allow.
    http.send({.url = server.url("/second")}, [&](const HttpResponse&) { followedUp = true; });
  });
  EXPECT_TRUE(eventually([&] { return http.poll(), followedUp; }));
}

}  // namespace
}  // namespace platform
