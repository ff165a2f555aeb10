#include <gmock/gmock.h>

#include "app/net/HttpNet.h"
#include "engine/scene/Events.h"
#include "platform/Surroundings.h"
#include "platform/net/CurlHttpClient.h"

namespace app {
namespace {

using testing::HasSubstr;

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
