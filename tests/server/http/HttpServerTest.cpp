#include <atomic>
#include <csignal>
#include <thread>

#include <fmt/core.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include "protocol/SignIn.h"
#include "server/ServerFixture.h"
#include "server/http/HttpServer.h"

namespace server {
namespace {

using namespace protocol;

constexpr const char* kLoopback = "127.0.0.1";
/// What libcurl says of a body unless it is told otherwise.
constexpr const char* kForm = "application/x-www-form-urlencoded";

template <class Reply>
Reply replyOf(const httplib::Result& result) {
  const auto reply = result ? decodeReply(result->body) : std::nullopt;
  return reply ? decode<Reply>(reply->reader()) : Reply{};
}

template <class Order>
typename Order::Reply send(int port, const typename Order::Request& request) {
  const WireRequest wire = encodeRequest(Order::kName, toJsonText(request));
  return replyOf<typename Order::Reply>(
      httplib::Client(kLoopback, port).Post(fmt::format("/api/{}", Order::kName), wire.body, kForm));
}

/// spinhall-server, as a process that is killed at the end of its scope.
class ServerProcess {
public:
  explicit ServerProcess(const std::filesystem::path& dataFolder) {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const std::array<const char*, 6> words{"bin/spinhall-server", "--port", "0", "--data-dir",
                                           dataFolder.c_str()};
    const int error =
        posix_spawn(&id_, words[0], &actions, nullptr, const_cast<char**>(words.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);

    std::array<char, 200> line{};
    const bool spoke = read(ends[0], line.data(), line.size() - 1) > 0;
    close(ends[0]);
    if (error != 0 || !spoke) throw std::runtime_error("the server did not start");
    const std::string text = line.data();
    port_ = std::stoi(text.substr(text.rfind(':') + 1));
  }

  ~ServerProcess() {
    kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
  }

  int port() const { return port_; }

private:
  pid_t id_ = 0;
  int port_ = 0;
};

TEST(HttpServer, AnswersAStrangersBytesAndHandsOutItsOwnAddress) {
  const HttpServer server({});
  httplib::Client client(kLoopback, server.port());
  // {"imei":"phone-7"}
  const auto guest = replyOf<DeviceReply>(client.Post("/api/tourist", "eyJpbWVpIjoicGhvbmUtNyJ9", kForm));
  EXPECT_EQ(guest.imei, "phone-7");

  const LoginReply login =
      send<Login>(server.port(), {{guest.account, guest.password}, std::string(20'000, 'n')});
  ASSERT_EQ(login.serve.size(), 1);
  EXPECT_EQ(login.serve[0].url, fmt::format("http://127.0.0.1:{}/api/", server.port()));
  EXPECT_EQ(client.Post("/api/tourist", std::string(kLargestBody + 4, 'A'), kForm)->status, 413);
}

TEST(HttpServer, HandsOutTheClientsFilesAndNoOthers) {
  const HttpServer server({});
  httplib::Client client(kLoopback, server.port());
  client.set_url_encode(false);
  const auto manifest = client.Get("/api/assets/project.manifest");
  EXPECT_EQ(manifest->body.size(), std::filesystem::file_size("res/project.manifest"));
  for (const char* name :
       {"server/games.json", "./server/games.json", "gres/../server/games.json", "../CMakeCache.txt",
        "%2e%2e/CMakeCache.txt", "/etc/passwd", "project.manifest%00", "gres", "missing.png"}) {
    EXPECT_EQ(client.Get(fmt::format("/api/assets/{}", name))->status, 404) << name;
  }
}

TEST(HttpServer, HoldsItsPortAloneAndGivesItBack) {
  std::optional<HttpServer> first(std::in_place, Options{});
  const std::vector ports{first->port()};
  EXPECT_THROW(HttpServer({}, ports), std::runtime_error);
  first.reset();
  EXPECT_THROW(HttpServer({.resFolder = "nowhere"}, ports), std::runtime_error);
  EXPECT_NO_THROW(HttpServer({}, ports));
}

TEST(HttpServer, PaysOnceWhenOrdersComeAtTheSameTime) {
  const HttpServer server({});
  const DeviceReply guest = send<Tourist>(server.port(), {});
  const SignedRequest request{guest.account,
                              send<Entry>(server.port(), {"", guest.account, guest.password}).token};
  std::atomic<int> answered = 0;
  std::atomic<int> paid = 0;
  std::vector<std::jthread> clients(16);
  for (std::jthread& client : clients) {
    client = std::jthread([&] {
      const GetMinReward::Reply reply = send<GetMinReward>(server.port(), request);
      answered += reply.ok();
      paid += reply.user.has_value();
    });
  }
  clients.clear();
  EXPECT_EQ(answered, 16);
  EXPECT_EQ(paid, 1);
}

TEST(ServerProgram, LosesNothingThatItAcknowledgedWhenItIsKilled) {
  const auto folder = makeScratchFolder();
  std::optional<ServerProcess> process(folder);
  const DeviceReply guest = send<Tourist>(process->port(), {"phone"});
  const SignedRequest request{guest.account,
                              send<Entry>(process->port(), {"", guest.account, guest.password}).token};
  const GetMinReward::Reply paid = send<GetMinReward>(process->port(), request);

  process.emplace(folder);
  const GetLobbyInfo::Reply lobby = send<GetLobbyInfo>(process->port(), request);
  EXPECT_EQ(lobby.user.value().chips, paid.user.value().chips);
  EXPECT_GT(lobby.minReward, 0);
  EXPECT_TRUE(send<Entry>(process->port(), {"", guest.account, guest.password}).ok());
  process.reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server
