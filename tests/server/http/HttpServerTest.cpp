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
#include <sys/un.h>

#include "protocol/SignIn.h"
#include "server/ServerFixture.h"
#include "server/http/HttpServer.h"
#include "server/http/Loopback.h"
#include "server/http/Sized.h"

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
  EXPECT_EQ(client.Post("/api/tourist", std::string(HttpServer::kRequestLimits.largestBody + 4, 'A'), kForm)
                ->status,
            413);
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

// A copy of the game that was killed leaves its socket behind, and the next could not start on it.
TEST(HttpServer, StartsOnTheSocketThatAKilledCopyLeftBehind) {
  const auto folder = makeScratchFolder();
  const auto path = folder / "game.socket";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.native().copy(address.sun_path, sizeof address.sun_path - 1);
  const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(left);
  ASSERT_TRUE(std::filesystem::is_socket(path));
  {
    const HttpServer server({}, path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::string_view ask = "GET /api/assets/project.manifest HTTP/1.1\r\nHost: x\r\n\r\n";
    ::send(socket, ask.data(), ask.size(), MSG_NOSIGNAL);
    EXPECT_TRUE(readAll(socket).starts_with("HTTP/1.1 200 OK\r\n"));
    ::close(socket);
  }
  // Anything else there is the player's, and stays.
  std::ofstream(path) << "notes";
  EXPECT_THROW(HttpServer({}, path), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  std::filesystem::remove_all(folder);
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
  const std::string tourist = "POST /api/tourist HTTP/1.1\r\nHost: x\r\n";
  const std::string chunks = tourist + "Transfer-Encoding: chunked\r\n\r\n";
  const struct {
    std::string request;
    std::string_view status;
  } cases[] = {
      {"GET /api/assets/project.manifest?v=1 HTTP/1.1\r\nHost: x\r\n\r\n", "200 OK"},
      {"GET /api/assets/pro%6aect.manifest HTTP/1.0\r\n\r\n", "200 OK"},
      {fmt::format("GET http://127.0.0.1:{}/api/assets/project.manifest HTTP/1.1\r\nHost: x\r\n\r\n",
                   server.port()),
       "200 OK"},
      {chunks + chunked, "200 OK"},
      {chunks + "18\r\neyJpbWVpIjoicGhvbmUtNyJ9\r\n0\r\nX-Sum: 1\r\n\r\n", "200 OK"},
      {chunks + "1\r\naXY0\r\n\r\n", "400 Bad Request"},
      {chunks + "zz\r\nab\r\n0\r\n\r\n", "400 Bad Request"},
      {tourist + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked, "400 Bad Request"},
      {tourist + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab", "400 Bad Request"},
      {tourist + "Transfer-Encoding: gzip\r\n\r\n", "400 Bad Request"},
      {"POST /api/tourist HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked, "400 Bad Request"},
      {tourist + "No colon here\r\n\r\n", "400 Bad Request"},
      {tourist + " Folded: line\r\n\r\n", "400 Bad Request"},
      {tourist + "X: a\rb\r\n\r\n", "400 Bad Request"},
      {tourist + "X: a\nb\r\n\r\n", "400 Bad Request"},
      {tourist + std::string("X: a\0b\r\n\r\n", 10), "400 Bad Request"},
      {"GET /api/assets/project.manifest HTTP/1.1\nHost: x\n\n", "400 Bad Request"},
      {"GET /api/assets/project.manifest HTTP/1.1\r\n\r\n", "400 Bad Request"},
      {"GET /api/assets/project.manifest HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", "400 Bad Request"},
      {"GET api/assets/project.manifest HTTP/1.1\r\nHost: x\r\n\r\n", "400 Bad Request"},
      {"GET /api/assets/project.manifest HTTP/2.0\r\nHost: x\r\n\r\n", "400 Bad Request"},
      {"GET /api/assets/project.manifest HTTP/1.1\r\nHost: x\r\nX: " + std::string(9000, 'x') + "\r\n\r\n",
       "431 Request Header Fields Too Large"},
      {"GET /" + std::string(1 << 20, 'x') + " HTTP/1.1\r\nHost: x\r\n\r\n", "414 URI Too Long"},
      {tourist + fmt::format("Content-Length: {}\r\n\r\n", HttpServer::kRequestLimits.largestBody + 1),
       "413 Payload Too Large"},
      {"DELETE /api/tourist HTTP/1.1\r\nHost: x\r\n\r\n", "405 Method Not Allowed"},
      {"GET /api/tourist HTTP/1.1\r\nHost: x\r\n\r\n", "404 Not Found"},
      {"POST /api/nonsense HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", "404 Not Found"},
  };
  for (const auto& [request, status] : cases) {
    const int socket = connectTo(server.port());
    ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    const std::string reply = readAll(socket);
    ::close(socket);
    EXPECT_TRUE(reply.starts_with(fmt::format("HTTP/1.1 {}\r\n", status)))
        << testing::PrintToString(request.substr(0, 200)) << "\n"
        << reply;
  }

  // A method that is not served is told which are.
  const int other = connectTo(server.port());
  const std::string_view remove = "DELETE /api/tourist HTTP/1.1\r\nHost: x\r\n\r\n";
  ::send(other, remove.data(), remove.size(), MSG_NOSIGNAL);
  const std::string refusal = readAll(other);
  ::close(other);
  EXPECT_NE(refusal.find("\r\nAllow: GET, POST\r\n"), std::string::npos) << refusal;

  // A chunked body that comes in pieces, cut within a chunk's line, within its data and before the last empty
  // line, is waited for until it is whole.
  const std::string whole = chunks + chunked;
  const int socket = connectTo(server.port());
  std::size_t sent = 0;
  for (const std::size_t cut : {chunks.size() + 3, chunks.size() + 20, whole.size() - 2, whole.size()}) {
    ::send(socket, whole.data() + sent, cut - sent, MSG_NOSIGNAL);
    sent = cut;
    std::this_thread::sleep_for(50ms);
  }
  const std::string reply = readAll(socket);
  ::close(socket);
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 OK\r\n")) << reply;

  // The parser used to assert, in a build that keeps its checks, when the last chunk came first and a byte at
  // a time.
  const std::string empty =
      "GET /api/assets/project.manifest HTTP/1.1\r\nHost: x\r\n"
      "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n";
  const int bytewise = connectTo(server.port());
  ::send(bytewise, empty.data(), empty.size() - 5, MSG_NOSIGNAL);
  for (std::size_t at = empty.size() - 5; at < empty.size(); ++at) {
    std::this_thread::sleep_for(20ms);
    ::send(bytewise, empty.data() + at, 1, MSG_NOSIGNAL);
  }
  EXPECT_TRUE(readAll(bytewise).starts_with("HTTP/1.1 200 OK\r\n"));
  ::close(bytewise);
}

/// The status line of the reply to `request`, sent `piece` bytes at a time with a pause between, after a
/// first piece of `first` bytes.
std::string statusOf(int port, std::string_view request, std::size_t first, std::size_t piece) {
  const int socket = connectTo(port);
  for (std::size_t at = 0; at < request.size();) {
    const std::size_t count = std::min(at == 0 ? first : piece, request.size() - at);
    if (::send(socket, request.data() + at, count, MSG_NOSIGNAL) <= 0) break;
    at += count;
    if (at < request.size()) std::this_thread::sleep_for(10ms);
  }
  const std::string reply = readAll(socket);
  ::close(socket);
  return reply.substr(0, reply.find("\r\n"));
}

// A chunk's line or trailers over their bound used to get through when they came in one piece, and a head
// over its bound was taken for a request line over its own when the first piece ended early in that line.
TEST(HttpServer, HoldsEachBoundWhateverPiecesTheBytesComeIn) {
  const HttpServer server({});
  const std::string ask = "GET /api/assets/project.manifest HTTP/1.1\r\nHost: x\r\n";
  const std::string chunks = ask + "Transfer-Encoding: chunked\r\n\r\n";
  const struct {
    std::string request;
    std::string_view status;
  } cases[] = {
      {sized::head(ask, 8192), "HTTP/1.1 200 OK"},
      {sized::head(ask, 8193), "HTTP/1.1 431 Request Header Fields Too Large"},
      {"GET /" + std::string(8200, 'x') + " HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 414 URI Too Long"},
      {chunks + sized::chunkLine(8192) + "abc\r\n0\r\n\r\n", "HTTP/1.1 200 OK"},
      {chunks + sized::chunkLine(9000) + "abc\r\n0\r\n\r\n", "HTTP/1.1 413 Payload Too Large"},
      {chunks + "3\r\nabc\r\n0\r\n" + sized::trailers(8192), "HTTP/1.1 200 OK"},
      {chunks + "3\r\nabc\r\n0\r\n" + sized::trailers(9000), "HTTP/1.1 413 Payload Too Large"},
      // An empty line before the request line is let pass.
      {"\r\n" + ask + "\r\n", "HTTP/1.1 200 OK"},
  };
  for (const auto& [request, status] : cases) {
    for (const std::size_t piece : {request.size(), std::size_t{1000}})
      EXPECT_EQ(statusOf(server.port(), request, piece, piece), status) << request.size() << " by " << piece;
  }
  const std::string head = sized::head(ask, 8193);
  for (const std::size_t first : {4, 9, 13, 20, 60})
    EXPECT_EQ(statusOf(server.port(), head, first, 4096), "HTTP/1.1 431 Request Header Fields Too Large")
        << first;
}

// A line that ended in LF alone, sent a byte at a time, used to be waited for until the request's time ran
// out.
TEST(HttpServer, RefusesALineThatEndsInLFAloneAsSoonAsItEnds) {
  const HttpServer server({});
  const auto asked = Clock::now();
  EXPECT_EQ(statusOf(server.port(), "GET /api/assets/project.manifest HTTP/1.1\nHost: x\n\n", 1, 1),
            "HTTP/1.1 400 Bad Request");
  EXPECT_LT(Clock::now() - asked, 2s);
}

// Whoever sent a whole request and closed their side at once used to get nothing, and their order was lost.
TEST(HttpServer, AnswersARequestWhoseSenderHasStoppedSending) {
  const HttpServer server({});
  // {"imei":"phone-7"}
  for (const std::string_view request :
       {"POST /api/tourist HTTP/1.1\r\nHost: x\r\nContent-Length: 24\r\n\r\neyJpbWVpIjoicGhvbmUtNyJ9",
        "POST /api/tourist HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
        "18\r\neyJpbWVpIjoicGhvbmUtNyJ9\r\n0\r\n\r\n"}) {
    const int socket = connectTo(server.port());
    ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    ::shutdown(socket, SHUT_WR);
    const std::string reply = readAll(socket);
    ::close(socket);
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 OK\r\n")) << reply;
    const auto body = reply.substr(std::min(reply.size(), reply.find("\r\n\r\n") + 4));
    const auto decoded = protocol::decodeReply(body);
    ASSERT_TRUE(decoded.has_value()) << reply;
    EXPECT_EQ(protocol::decode<DeviceReply>(decoded->reader()).imei, "phone-7");
  }
}

/// An order of its own every tenth of a second, for as long as it lives, and the longest that one waited.
class Bystander {
public:
  explicit Bystander(int port)
      : thread_([this, port](const std::stop_token& stop) {
          while (!stop.stop_requested()) {
            const auto asked = Clock::now();
            const DeviceReply guest = sendWithin<Tourist>(port, {"phone-7"}, 10s);
            slowest_ = std::max<Clock::duration>(slowest_, Clock::now() - asked);
            failed_ += guest.imei != "phone-7";
            std::this_thread::sleep_for(100ms);
          }
        }) {}

  /// Once it has stopped.
  Clock::duration slowest() {
    thread_.request_stop();
    thread_.join();
    return slowest_;
  }
  int failed() const { return failed_; }

private:
  Clock::duration slowest_{};
  std::atomic<int> failed_ = 0;
  std::jthread thread_;
};

// Each chunk's line used to be looked for from the start of what had come, after every read, so that half a
// megabyte of chunks took half a minute and held up everyone else. The time that a body of one-byte chunks
// takes is held to the time that the same server takes for one an eighth of its size, which a busy machine
// slows down alike: read once, eight times the chunks take about eight times as long, and looked over again
// at every read, several times more.
TEST(HttpServer, ReadsAMultitudeOfSmallChunksAsQuicklyAsOneBody) {
  const HttpServer server({});
  Bystander bystander(server.port());
  std::this_thread::sleep_for(300ms);
  // The order's JSON, padded with blanks to so many bytes of base64, a byte to a chunk.
  const auto chunkedOrder = [](std::size_t base64Bytes) {
    std::string json = R"({"imei":"phone-7"})";
    json.resize(base64Bytes / 4 * 3, ' ');
    std::string request = "POST /api/tourist HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (const char byte : protocol::encodeRequest(Tourist::kName, json).body) {
      request += "1\r\n";
      request += byte;
      request += "\r\n";
    }
    return request + "0\r\n\r\n";
  };
  const auto answered = [&server](const std::string& request) {
    const auto asked = Clock::now();
    const int socket = connectTo(server.port());
    std::jthread sending([&] { ::send(socket, request.data(), request.size(), MSG_NOSIGNAL); });
    const timeval patience{30, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const std::string reply = readAll(socket);
    const auto took = Clock::now() - asked;
    sending.join();
    ::close(socket);
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 OK\r\n")) << reply.substr(0, 200);
    return took;
  };
  const std::string small = chunkedOrder(std::size_t{1} << 14);
  const std::string large = chunkedOrder(std::size_t{1} << 17);
  ASSERT_GT(large.size(), std::size_t{3} << 18);
  // The quickest of a few, so that a moment of the machine's own is not taken for the reader's.
  Clock::duration smallTook = Clock::duration::max();
  Clock::duration largeTook = Clock::duration::max();
  for (int round = 0; round < 3; ++round) {
    smallTook = std::min(smallTook, answered(small));
    largeTook = std::min(largeTook, answered(large));
  }
  std::this_thread::sleep_for(300ms);
  const auto slowest = bystander.slowest();

  RecordProperty("took", fmt::format("{} ms, an eighth of it {} ms, the slowest other order {} ms",
                                     largeTook / 1ms, smallTook / 1ms, slowest / 1ms));
  EXPECT_LT(largeTook, 16 * smallTook);
  // It held others up for ten seconds.
  EXPECT_LT(slowest, 1s);
  EXPECT_EQ(bystander.failed(), 0);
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

/// Callers who each begin a request and then never end a line of it, a chunk's or a trailer's, however much
/// they send: each that is dropped comes again at once. They send 4 KiB each a hundred times a second.
class EndlessLines {
public:
  static constexpr std::string_view kHead =
      "POST /api/tourist HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";

  EndlessLines(int port, std::size_t count) : port_(port), callers_(count, -1) {
    for (std::size_t k = 0; k < count; ++k) open(k);
  }
  EndlessLines(const EndlessLines&) = delete;
  ~EndlessLines() {
    for (const int socket : callers_) ::close(socket);
  }

  void flow(std::chrono::milliseconds span) {
    const std::string more(4096, 'a');
    for (const auto end = Clock::now() + span; Clock::now() < end; std::this_thread::sleep_for(10ms)) {
      for (std::size_t k = 0; k < callers_.size(); ++k) {
        std::array<char, 4096> heard{};
        const ssize_t count = ::recv(callers_[k], heard.data(), heard.size(), 0);
        if (count > 0 && std::string_view(heard.data(), 10) == "HTTP/1.1 4") ++refused_;
        bool isClosed = count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        if (!isClosed && ::send(callers_[k], more.data(), more.size(), MSG_NOSIGNAL) < 0)
          isClosed = errno != EAGAIN && errno != EWOULDBLOCK;
        if (isClosed) {
          ::close(callers_[k]);
          open(k);
        }
      }
    }
  }

  std::size_t refused() const { return refused_; }

private:
  void open(std::size_t k) {
    const int socket = connectTo(port_);
    fcntl(socket, F_SETFL, O_NONBLOCK);
    // Half of them never end a chunk's line, the others the trailers after the last chunk.
    const std::string start = std::string(kHead) + (k % 2 == 0 ? "1;" : "0\r\nX-Trailer: ");
    ::send(socket, start.data(), start.size(), MSG_NOSIGNAL);
    callers_[k] = socket;
  }

  int port_;
  std::vector<int> callers_;
  std::size_t refused_ = 0;
};

// A line that never ended used to be kept, all of it, for as long as it came: the server grew by a gigabyte
// under a hundred such callers, kept half of it, and others waited seconds for their orders.
TEST(ServerProgram, RefusesLinesThatNeverEndAndKeepsToItsMemory) {
  constexpr std::size_t kCallers = 128;
  constexpr std::size_t kMiB = 1 << 20;
  takeAllDescriptors();
  const auto folder = makeScratchFolder();
  {
    const ServerProcess process(folder);
    ASSERT_EQ(send<Tourist>(process.port(), {"phone-7"}).imei, "phone-7");
    const std::size_t before = process.memory("VmRSS");
    Bystander bystander(process.port());
    {
      EndlessLines flood(process.port(), kCallers);
      flood.flow(3s);
      EXPECT_GT(flood.refused(), kCallers) << "each line is refused, and the next too";
    }
    const auto slowest = bystander.slowest();
    const std::size_t peak = process.memory("VmHWM");
    std::this_thread::sleep_for(500ms);
    const std::size_t after = process.memory("VmRSS");
    RecordProperty("memory", fmt::format("{} MiB before, {} at most, {} after; the slowest other order {} ms",
                                         before / kMiB, peak / kMiB, after / kMiB, slowest / 1ms));
    EXPECT_LT(peak, before + 64 * kMiB) << "before, " << before / kMiB << " MiB";
    EXPECT_LT(after, before + 16 * kMiB) << "before, " << before / kMiB << " MiB";
    EXPECT_LT(slowest, 1s);
    EXPECT_EQ(bystander.failed(), 0);
  }
  std::filesystem::remove_all(folder);
}

/// Callers who each send an order with the largest body that the server takes, all at once and as quickly as
/// it reads them; how many were answered.
std::size_t sendLargestBodies(int port, std::size_t callers) {
  const std::size_t largest = HttpServer::kRequestLimits.largestBody;
  const std::string request =
      fmt::format("POST /api/tourist HTTP/1.1\r\nHost: x\r\nContent-Length: {}\r\n\r\n", largest) +
      std::string(largest, 'A');
  struct Sender {
    int socket;
    std::size_t sent = 0;
    std::string heard;
    bool isClosed = false;
  };
  std::vector<Sender> senders;
  for (std::size_t k = 0; k < callers; ++k) {
    senders.push_back({connectTo(port)});
    fcntl(senders.back().socket, F_SETFL, O_NONBLOCK);
  }
  std::vector<pollfd> watched;
  for (const auto end = Clock::now() + 20s; Clock::now() < end;) {
    watched.clear();
    for (const Sender& sender : senders) {
      if (sender.isClosed) continue;
      watched.push_back(
          {sender.socket, static_cast<short>(POLLIN | (sender.sent < request.size() ? POLLOUT : 0)), 0});
    }
    if (watched.empty()) break;
    ::poll(watched.data(), watched.size(), 100);
    for (Sender& sender : senders) {
      if (sender.isClosed) continue;
      if (sender.sent < request.size()) {
        const ssize_t count =
            ::send(sender.socket, request.data() + sender.sent,
                   std::min<std::size_t>(request.size() - sender.sent, 65536), MSG_NOSIGNAL);
        if (count > 0) sender.sent += static_cast<std::size_t>(count);
      }
      std::array<char, 4096> block{};
      const ssize_t count = ::recv(sender.socket, block.data(), block.size(), 0);
      if (count > 0) sender.heard.append(block.data(), static_cast<std::size_t>(count));
      sender.isClosed = count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
  }
  std::size_t answered = 0;
  for (const Sender& sender : senders) {
    answered += sender.heard.starts_with("HTTP/1.1 400 ");
    ::close(sender.socket);
  }
  return answered;
}

// 64 callers, each with a body as large as the server took, used to take it up by half a gigabyte until their
// time ran out, and 256 by two gigabytes, while others' orders waited for seconds.
TEST(ServerProgram, HoldsTheLargestBodiesOfAllItsCallersWithinABudget) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers read each large body several times as slowly, and the check runs many tests at once: there
  // it is held to what the other tests here hold a bystander to.
  constexpr auto kPromptly = 1s;
#else
  constexpr auto kPromptly = 100ms;
#endif
  // As many as it lets in, with the one that sends small orders meanwhile.
  constexpr std::size_t kCallers = HttpServer::kMostCallers - 1;
  constexpr std::size_t kMiB = 1 << 20;
  takeAllDescriptors();
  const auto folder = makeScratchFolder();
  {
    const ServerProcess process(folder);
    ASSERT_EQ(send<Tourist>(process.port(), {"phone-7"}).imei, "phone-7");
    const std::size_t before = process.memory("VmRSS");
    Bystander bystander(process.port());
    std::this_thread::sleep_for(300ms);
    const auto start = Clock::now();
    const std::size_t answered = sendLargestBodies(process.port(), kCallers);
    const auto took = Clock::now() - start;
    std::this_thread::sleep_for(300ms);
    const auto slowest = bystander.slowest();
    const std::size_t peak = process.memory("VmHWM");
    std::this_thread::sleep_for(500ms);
    const std::size_t after = process.memory("VmRSS");
    RecordProperty("memory",
                   fmt::format("{} MiB before, {} at most, {} after; all answered in {} ms, the "
                               "slowest other order {} ms",
                               before / kMiB, peak / kMiB, after / kMiB, took / 1ms, slowest / 1ms));
    EXPECT_EQ(answered, kCallers);
    EXPECT_LT(peak, before + 48 * kMiB) << "before, " << before / kMiB << " MiB";
    EXPECT_LT(after, before + 16 * kMiB) << "before, " << before / kMiB << " MiB";
    EXPECT_LT(slowest, kPromptly);
    EXPECT_EQ(bystander.failed(), 0);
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
