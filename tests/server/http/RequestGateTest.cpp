#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/un.h>
#include <sys/wait.h>

#include "server/http/Loopback.h"
#include "server/http/RequestGate.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kAsk = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
constexpr std::string_view kAskLong = "GET /long HTTP/1.1\r\nHost: x\r\n\r\n";
constexpr std::string_view kAskHeld = "GET /held HTTP/1.1\r\nHost: x\r\n\r\n";
constexpr std::string_view kShort = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
/// Far more than loopback's buffers can take while the caller reads nothing.
constexpr std::size_t kLongReply = std::size_t{8} << 20;

sockaddr_un unixAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  return address;
}

/// A gate on a port of its own with room for four callers, which answers "/long" at length, holds "/held"
/// until it is let go, and answers the rest shortly.
class SmallGate {
public:
  static constexpr std::size_t kRoom = 4;

  SmallGate() : listening_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, kLoopback, &address.sin_addr);
    socklen_t size = sizeof address;
    if (::bind(listening_, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        ::listen(listening_, SOMAXCONN) != 0 ||
        ::getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      throw std::runtime_error("cannot listen");
    port_ = ntohs(address.sin_port);
    start();
  }

  /// On a Unix socket at `path`.
  explicit SmallGate(const std::string& path) : listening_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const sockaddr_un address = unixAddress(path);
    if (::bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listening_, SOMAXCONN) != 0)
      throw std::runtime_error("cannot listen");
    start();
  }

  void start() {
    gate_.emplace(
        std::vector{listening_},
        [this](ReadRequest request) { return answer(std::get<HttpRequest>(request)); },
        RequestGate::Limits{
            .wholeRequest = 20s,
            .wholeReply = 20s,
            .lingering = 1s,
            .request = {.largestHead = 8192, .largestBody = 1 << 20, .largestRequest = 2 << 20},
            .bodiesHeld = 1 << 20,
            .mostCallers = kRoom,
            .workers = kRoom});
  }
  SmallGate(const SmallGate&) = delete;
  ~SmallGate() {
    letGo();
    gate_.reset();
    ::close(listening_);
  }

  int port() const { return port_; }
  std::size_t open() const { return gate_->openCallers(); }
  int held() const { return held_; }
  void letGo() {
    if (!isLetGo_.exchange(true)) going_.set_value();
  }

private:
  RequestGate::Reply answer(const HttpRequest& request) {
    if (request.path == "/long") {
      return {.bytes = fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n", kLongReply) +
                       std::string(kLongReply, 'x')};
    }
    if (request.path == "/held") {
      ++held_;
      gone_.wait();
    }
    return {.bytes = std::string(kShort)};
  }

  int listening_;
  int port_ = 0;
  std::atomic<int> held_ = 0;
  std::atomic<bool> isLetGo_ = false;
  std::promise<void> going_;
  std::shared_future<void> gone_ = going_.get_future().share();
  std::optional<RequestGate> gate_;
};

int reachSocket(const std::string& path, int flags = 0) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | flags, 0);
  const sockaddr_un address = unixAddress(path);
  // A connection not taken at once is still on its way, and what the gate makes of it is what is tried.
  static_cast<void>(::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address));
  return socket;
}

/// Waits, a little at a time, for the gate to take in what has been sent to it.
bool comesTrue(const std::function<bool()>& condition, Clock::duration patience = 2s) {
  for (const auto deadline = Clock::now() + patience; Clock::now() < deadline;
       std::this_thread::sleep_for(5ms)) {
    if (condition()) return true;
  }
  return false;
}

TEST(RequestGate, MakesRoomForANewcomerByDroppingTheCallerQuietLongest) {
  SmallGate gate;
  std::vector<std::unique_ptr<Caller>> idle;
  for (std::size_t k = 0; k < SmallGate::kRoom; ++k) {
    idle.push_back(std::make_unique<Caller>(gate.port()));
    ASSERT_TRUE(comesTrue([&] { return gate.open() == k + 1; }));
    std::this_thread::sleep_for(20ms);
  }
  // The first speaks up, a part of its request, so the second is now the one that has waited longest.
  idle[0]->say("GET");
  std::this_thread::sleep_for(20ms);

  // Each newcomer, answered, lingers until it closes: a caller still waiting for its request goes before it.
  std::vector<std::unique_ptr<Caller>> newcomers;
  for (std::size_t k = 1; k < SmallGate::kRoom; ++k) {
    newcomers.push_back(std::make_unique<Caller>(gate.port()));
    EXPECT_TRUE(idle[k]->isDropped()) << k;
    newcomers.back()->say(kAsk);
    EXPECT_TRUE(newcomers.back()->isDropped());
    EXPECT_EQ(newcomers.back()->heard, kShort);
    EXPECT_LE(gate.open(), SmallGate::kRoom);
  }
  EXPECT_FALSE(idle[0]->isDropped(100ms));
}

TEST(RequestGate, KeepsToItsRoomWhenEveryCallerIsSlowToReadItsReply) {
  SmallGate gate;
  std::vector<std::unique_ptr<Caller>> readers;
  for (std::size_t k = 0; k < SmallGate::kRoom; ++k) {
    readers.push_back(std::make_unique<Caller>(gate.port()));
    readers.back()->say(kAskLong);
    // Its reply has begun: the gate wrote until the caller's window was full, in the same round, so each
    // reader has been quiet longer than the next.
    ASSERT_TRUE(comesTrue([&] { return readers.back()->unread() > 0; }, 20s)) << k;
  }
  Caller newcomer(gate.port());
  newcomer.say(kAsk);
  EXPECT_TRUE(newcomer.isDropped());
  EXPECT_EQ(newcomer.heard, kShort);
  EXPECT_LE(gate.open(), SmallGate::kRoom);
  EXPECT_TRUE(readers[0]->isDropped());
  EXPECT_LT(readers[0]->heard.size(), kLongReply);
  // The others are served whole once they read.
  for (std::size_t k = 1; k < SmallGate::kRoom; ++k) {
    EXPECT_TRUE(readers[k]->isDropped(10s));
    EXPECT_TRUE(readers[k]->heard.ends_with("\r\n\r\n" + std::string(kLongReply, 'x'))) << k;
  }
}

TEST(RequestGate, TurnsANewcomerAwayWhileEveryCallersOrderIsUnderWay) {
  SmallGate gate;
  std::vector<std::unique_ptr<Caller>> waiting;
  for (std::size_t k = 0; k < SmallGate::kRoom; ++k) {
    waiting.push_back(std::make_unique<Caller>(gate.port()));
    waiting.back()->say(kAskHeld);
  }
  ASSERT_TRUE(comesTrue([&] { return gate.held() == static_cast<int>(SmallGate::kRoom); }));
  Caller newcomer(gate.port());
  newcomer.say(kAsk);
  EXPECT_TRUE(newcomer.isDropped());
  EXPECT_EQ(newcomer.heard, "");

  gate.letGo();
  for (const auto& caller : waiting) {
    EXPECT_TRUE(caller->isDropped());
    EXPECT_EQ(caller->heard, kShort);
  }
}

// Another process that opened idle connections, and opened each again as soon as it was dropped, used to take
// the places of the process's own callers before their requests were read.
TEST(RequestGate, KeepsThePlacesOfItsOwnProcessThroughAFloodOfStrangers) {
  constexpr int kStrangers = 64;
  const auto path =
      (std::filesystem::temp_directory_path() / fmt::format("gate-{}.socket", ::getpid())).string();
  SmallGate gate(path);
  const pid_t stranger = ::fork();
  if (stranger == 0) {
    std::vector<int> idle(kStrangers, -1);
    for (const auto end = Clock::now() + 4s; Clock::now() < end; std::this_thread::sleep_for(1ms)) {
      for (int& socket : idle) {
        pollfd watched{socket, POLLIN | POLLRDHUP, 0};
        if (socket >= 0 && ::poll(&watched, 1, 0) == 0) continue;
        ::close(socket);
        socket = reachSocket(path, SOCK_NONBLOCK);
      }
    }
    ::_exit(0);
  }
  std::this_thread::sleep_for(300ms);

  int asked = 0;
  int answered = 0;
  for (const auto end = Clock::now() + 2s; Clock::now() < end; std::this_thread::sleep_for(20ms)) {
    const int socket = reachSocket(path);
    const timeval patience{1, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    ::send(socket, kAsk.data(), kAsk.size(), MSG_NOSIGNAL);
    ++asked;
    answered += readAll(socket) == kShort;
    ::close(socket);
  }
  ::kill(stranger, SIGKILL);
  ::waitpid(stranger, nullptr, 0);
  std::filesystem::remove(path);
  EXPECT_EQ(answered, asked);
  EXPECT_LE(gate.open(), SmallGate::kRoom + 1);
}

}  // namespace
}  // namespace server
