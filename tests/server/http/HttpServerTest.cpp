#include <atomic>
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include "protocol/SignIn.h"
#include "server/ServerFixture.h"
#include "server/http/HttpServer.h"
#include "server/http/Loopback.h"

namespace server {
namespace {

using namespace protocol;

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// A caller that sends `head` and then the rest of a request one byte at a time, for as long as it is let.
class SlowCaller {
public:
  SlowCaller(int port, std::string_view head) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    if (!reach(socket_, port)) throw std::runtime_error("cannot connect");
    fcntl(socket_, F_SETFL, O_NONBLOCK);
    ::send(socket_, head.data(), head.size(), MSG_NOSIGNAL);
  }
  SlowCaller(const SlowCaller&) = delete;
  ~SlowCaller() { ::close(socket_); }

  /// Sends one more byte, and tells whether the server still listens.
  bool trickle() {
    if (!isHeard_) return false;
    char reply = 0;
    const ssize_t read = ::recv(socket_, &reply, 1, 0);
    const bool closed = read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    isHeard_ = !closed && ::send(socket_, "x", 1, MSG_NOSIGNAL) == 1;
    return isHeard_;
  }

private:
  int socket_;
  bool isHeard_ = true;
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

TEST(HttpServer, AnswersRequestsThatComeInPieces) {
  const HttpServer server({});
  // {"imei":"phone-7"}
  const std::string body = "eyJpbWVpIjoicGhvbmUtNyJ9";
  httplib::Client client(kLoopback, server.port());
  const auto chunked = client.Post(
      "/api/tourist",
      [&body](std::size_t, httplib::DataSink& sink) {
        sink.write(body.data(), 10);
        sink.write(body.data() + 10, body.size() - 10);
        sink.done();
        return true;
      },
      kForm);
  EXPECT_EQ(replyOf<DeviceReply>(chunked).imei, "phone-7");

  // A client that asks before it sends its body is told to go on, once.
  const int socket = connectTo(server.port());
  const std::string head = fmt::format(
      "POST /api/tourist HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: {}\r\n\r\n",
      body.size());
  ::send(socket, head.data(), head.size(), MSG_NOSIGNAL);
  EXPECT_EQ(readAll(socket, "\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
  ::send(socket, body.data(), body.size(), MSG_NOSIGNAL);
  const std::string reply = readAll(socket);
  ::close(socket);
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 OK\r\n")) << reply;
  EXPECT_TRUE(reply.find("Connection: close") != std::string::npos) << reply;
}

TEST(HttpServer, AnswersEachRequestByItsFormAndRefusesWhatIsOutOfForm) {
  const HttpServer server({});
  // {"imei":"phone-7"}, in two chunks.
  const std::string chunked = "a;name=value\r\neyJpbWVpIj\r\ne\r\noicGhvbmUtNyJ9\r\n0\r\n\r\n";
  const struct {
    std::string request;
    std::string_view status;
  } cases[] = {
      {"GET /api/assets/project.manifest?v=1 HTTP/1.1\r\n\r\n", "200 OK"},
      {"GET /api/assets/pro%6aect.manifest HTTP/1.0\r\n\r\n", "200 OK"},
      {"POST /api/tourist HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked, "200 OK"},
      {"POST /api/tourist HTTP/1.1\r\nContent-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked,
       "400 Bad Request"},
      {"POST /api/tourist HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", "400 Bad Request"},
      {"POST /api/tourist HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n0\r\n\r\n",
       "400 Bad Request"},
      {"POST /api/tourist HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", "400 Bad Request"},
      {"POST /api/tourist HTTP/1.1\r\nNo colon here\r\n\r\n", "400 Bad Request"},
      {"POST /api/tourist HTTP/1.1\r\n Folded: line\r\n\r\n", "400 Bad Request"},
      {"GET api/assets/project.manifest HTTP/1.1\r\n\r\n", "400 Bad Request"},
      {"GET /api/assets/project.manifest HTTP/2.0\r\n\r\n", "400 Bad Request"},
      {"GET /api/assets/project.manifest HTTP/1.1\r\nX: " + std::string(9000, 'x') + "\r\n\r\n",
       "431 Request Header Fields Too Large"},
      {"DELETE /api/tourist HTTP/1.1\r\n\r\n", "405 Method Not Allowed"},
      {"GET /api/tourist HTTP/1.1\r\n\r\n", "404 Not Found"},
      {"POST /api/nonsense HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "404 Not Found"},
  };
  for (const auto& [request, status] : cases) {
    const int socket = connectTo(server.port());
    ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    const std::string reply = readAll(socket);
    ::close(socket);
    EXPECT_TRUE(reply.starts_with(fmt::format("HTTP/1.1 {}\r\n", status))) << request << "\n" << reply;
  }

  // A chunked body that comes in pieces, cut within a chunk's line, within its data and before the last empty
  // line, is waited for until it is whole.
  const std::string head = "POST /api/tourist HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::string whole = head + chunked;
  const int socket = connectTo(server.port());
  std::size_t sent = 0;
  for (const std::size_t cut : {head.size() + 3, head.size() + 20, whole.size() - 2, whole.size()}) {
    ::send(socket, whole.data() + sent, cut - sent, MSG_NOSIGNAL);
    sent = cut;
    std::this_thread::sleep_for(50ms);
  }
  const std::string reply = readAll(socket);
  ::close(socket);
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 OK\r\n")) << reply;
}

// Four workers used to sit with whoever had called first, for as long as each byte came within the read
// time-out.
TEST(HttpServer, AnswersEveryoneWhileSlowCallersHangOnAndDropsThem) {
  constexpr int kSlowCallers = 32;
  constexpr auto kLongestWait = 1s;
  constexpr auto kDropped = 7s;
  const HttpServer server({});
  std::vector<std::unique_ptr<SlowCaller>> callers;
  for (int k = 0; k < kSlowCallers; ++k) {
    callers.push_back(std::make_unique<SlowCaller>(
        server.port(), k % 2 == 0 ? "POST /api/tourist HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n"
                                  : "POST /api/tourist HTTP/1.1\r\nHost: x\r\nX-Slow: "));
  }

  std::atomic<bool> isOver = false;
  std::atomic<int> stillHeard = kSlowCallers;
  std::jthread trickling([&] {
    const auto start = Clock::now();
    while (!isOver && Clock::now() - start < kDropped + 2s) {
      stillHeard =
          static_cast<int>(std::ranges::count_if(callers, [](auto& caller) { return caller->trickle(); }));
      std::this_thread::sleep_for(100ms);
    }
  });

  httplib::Client client(kLoopback, server.port());
  client.set_connection_timeout(kLongestWait);
  client.set_read_timeout(kLongestWait);
  const auto start = Clock::now();
  while (stillHeard > 0 && Clock::now() - start < kDropped) {
    const auto asked = Clock::now();
    const auto guest = replyOf<DeviceReply>(client.Post("/api/tourist", "eyJpbWVpIjoicGhvbmUtNyJ9", kForm));
    EXPECT_EQ(guest.imei, "phone-7");
    EXPECT_LT(Clock::now() - asked, kLongestWait);
    std::this_thread::sleep_for(250ms);
  }
  EXPECT_EQ(stillHeard, 0) << "callers that have not sent their request in time are dropped";
  isOver = true;
}

/// Lets this process open as many connections as the system allows it, and gives how many that is.
std::size_t takeAllDescriptors() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  return limit.rlim_cur;
}

/// An order sent on a connection of its own, given up after `patience`.
template <class Order>
typename Order::Reply sendWithin(int port, const typename Order::Request& request,
                                 std::chrono::seconds patience) {
  httplib::Client client(kLoopback, port);
  client.set_connection_timeout(patience);
  client.set_read_timeout(patience);
  client.set_write_timeout(patience);
  const protocol::WireRequest wire = protocol::encodeRequest(Order::kName, protocol::toJsonText(request));
  return replyOf<typename Order::Reply>(client.Post(fmt::format("/api/{}", Order::kName), wire.body, kForm));
}

/// Connections that say nothing, as many at any time: each one that the server drops is opened again.
class IdleFlood {
public:
  IdleFlood(int port, std::size_t count) : port_(port), sockets_(count, -1) { refill(); }
  IdleFlood(const IdleFlood&) = delete;
  ~IdleFlood() {
    for (const int socket : sockets_) ::close(socket);
  }

  void refill() {
    std::vector<pollfd> watched;
    for (const int socket : sockets_) watched.push_back({socket, POLLIN | POLLRDHUP, 0});
    ::poll(watched.data(), watched.size(), 0);
    for (std::size_t k = 0; k < sockets_.size(); ++k) {
      if (sockets_[k] >= 0 && watched[k].revents == 0) continue;
      ::close(sockets_[k]);
      sockets_[k] = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      reach(sockets_[k], port_);
      ++opened_;
    }
  }

  std::size_t opened() const { return opened_; }

private:
  int port_;
  std::vector<int> sockets_;
  std::size_t opened_ = 0;
};

/// The largest of the client's files that the server hands out, by its name under res/.
std::pair<std::string, std::uintmax_t> largestClientFile() {
  std::pair<std::string, std::uintmax_t> largest;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("res")) {
    const std::string name = std::filesystem::relative(entry.path(), "res").string();
    if (entry.is_regular_file() && !name.starts_with("server/") && entry.file_size() > largest.second)
      largest = {name, entry.file_size()};
  }
  return largest;
}

// Under `ulimit -n 256`, the server used to accept callers until it had no descriptor left, and then answered
// nobody for as long as they stayed.
TEST(ServerProgram, AnswersWithinTwoSecondsWhileAThousandIdleCallersHoldOnUnderFewDescriptors) {
  constexpr std::size_t kIdle = 1000;
  constexpr auto kLongestWait = 2s;
  if (takeAllDescriptors() < kIdle + 200) GTEST_SKIP() << "this process may not open enough connections";
  const auto folder = makeScratchFolder();
  {
    const ServerProcess process(folder, 256);
    IdleFlood flood(process.port(), kIdle);
    const auto start = Clock::now();
    auto slowest = Clock::duration::zero();
    for (int k = 0; Clock::now() - start < 4s; ++k) {
      const auto asked = Clock::now();
      const DeviceReply guest = sendWithin<Tourist>(process.port(), {"phone-7"}, 2 * kLongestWait);
      const auto took = Clock::now() - asked;
      slowest = std::max(slowest, took);
      EXPECT_EQ(guest.imei, "phone-7") << "order " << k;
      EXPECT_LT(took, kLongestWait) << "order " << k;
      flood.refill();
      std::this_thread::sleep_for(100ms);
    }
    RecordProperty("slowest", fmt::format("{} ms", slowest / 1ms));
    EXPECT_GT(flood.opened(), kIdle) << "the server dropped none of the idle callers";
  }
  std::filesystem::remove_all(folder);
}

// Each caller that asked for a file and read none of it used to hold all of it, and the server's heap kept
// most of it once they had gone.
TEST(ServerProgram, HoldsLittleForCallersThatNeverReadAFileAndGivesItBackWhenTheyGo) {
  constexpr std::size_t kCallers = 3000;
  constexpr std::size_t kMiB = 1 << 20;
  if (takeAllDescriptors() < kCallers + 200) GTEST_SKIP() << "this process may not open enough connections";
  const auto [name, size] = largestClientFile();
  ASSERT_GT(size, 2 * kMiB) << name;
  const auto folder = makeScratchFolder();
  {
    const ServerProcess process(folder);
    httplib::Client client(kLoopback, process.port());
    const std::string path = "/api/assets/" + name;
    ASSERT_EQ(client.Get(path)->body.size(), size);
    const std::size_t before = process.memory("VmRSS");

    const std::string ask = fmt::format("GET {} HTTP/1.1\r\nHost: x\r\n\r\n", path);
    std::vector<std::unique_ptr<Caller>> callers;
    for (std::size_t k = 0; k < kCallers; ++k) {
      callers.push_back(std::make_unique<Caller>(process.port()));
      callers.back()->say(ask);
    }
    std::this_thread::sleep_for(2s);
    const std::size_t peak = process.memory("VmHWM");
    callers.clear();

    std::size_t after = 0;
    for (const auto start = Clock::now(); Clock::now() - start < 5s; std::this_thread::sleep_for(100ms)) {
      after = process.memory("VmRSS");
      if (after < before + 20 * kMiB) break;
    }
    RecordProperty("memory", fmt::format("{} MiB before, {} at most, {} after", before / kMiB, peak / kMiB,
                                         after / kMiB));
    EXPECT_LT(peak, 300 * kMiB) << "before, " << before / kMiB << " MiB";
    EXPECT_LT(after, before + 20 * kMiB) << "before, " << before / kMiB << " MiB";
  }
  std::filesystem::remove_all(folder);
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
