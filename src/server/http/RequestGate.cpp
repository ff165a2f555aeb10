#include "server/http/RequestGate.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/http/RequestFraming.h"

namespace server {
namespace {

constexpr std::size_t kReadBlock = 65536;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

void closeSocket(int socket) {
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
}

bool isWouldBlock() {
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

}  // namespace

struct RequestGate::Caller {
  Phase phase = Phase::Reading;
  std::string bytes;  ///< The request while it comes in, then the reply.
  std::size_t sent = 0;
  bool isContinued = false;
  bool isDone = false;
  Clock::time_point deadline;
  Clock::time_point arrival;
};

RequestGate::RequestGate(Answer answer, const Limits& limits)
    : answer_(std::move(answer)),
      limits_(limits),
      workers_(std::make_unique<httplib::ThreadPool>(limits.workers)) {
  if (::pipe2(wakeUp_.data(), O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error("the server has no pipe");
  thread_ = std::thread([this] { run(); });
}

RequestGate::~RequestGate() {
  isStopping_ = true;
  wake();
  thread_.join();
  // What the workers have taken they finish, and their replies are dropped with the connections.
  workers_->shutdown();
  for (const auto& entry : callers_) closeSocket(entry.first);
  for (const int socket : arrived_) closeSocket(socket);
  ::close(wakeUp_[0]);
  ::close(wakeUp_[1]);
}

void RequestGate::admit(int socket) {
  ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
  {
    const std::scoped_lock lock(news_);
    arrived_.push_back(socket);
  }
  wake();
}

void RequestGate::wake() {
  const char byte = 0;
  // A full pipe has woken the gate already.
  [[maybe_unused]] const auto written = ::write(wakeUp_[1], &byte, 1);
}

void RequestGate::run() {
  std::vector<pollfd> watched;
  while (!isStopping_) {
    takeNews();
    watched.assign(1, {wakeUp_[0], POLLIN, 0});
    auto soonest = Clock::time_point::max();
    for (const auto& [socket, caller] : callers_) {
      if (caller.phase == Phase::Working) continue;
      watched.push_back({socket, static_cast<short>(caller.phase == Phase::Writing ? POLLOUT : POLLIN), 0});
      soonest = std::min(soonest, caller.deadline);
    }
    int waitMs = -1;
    if (soonest != Clock::time_point::max()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now()).count();
      waitMs = static_cast<int>(std::max<decltype(left)>(left, 0));
    }
    ::poll(watched.data(), watched.size(), waitMs);

    std::array<char, 64> drained{};
    while (::read(wakeUp_[0], drained.data(), drained.size()) > 0) {
    }
    for (std::size_t k = 1; k < watched.size(); ++k) {
      if (watched[k].revents == 0) continue;
      const int socket = watched[k].fd;
      Caller& caller = callers_.at(socket);
      if (caller.phase == Phase::Reading) read(socket, caller);
      if (caller.phase == Phase::Writing) write(socket, caller);
      if (caller.phase == Phase::Closing) discard(socket, caller);
    }
    const auto now = Clock::now();
    std::erase_if(callers_, [now](const auto& entry) {
      const Caller& caller = entry.second;
      const bool isDropped = caller.isDone || (caller.phase != Phase::Working && now >= caller.deadline);
      if (isDropped) closeSocket(entry.first);
      return isDropped;
    });
  }
}

void RequestGate::takeNews() {
  std::vector<int> arrived;
  std::vector<std::pair<int, std::string>> answered;
  {
    const std::scoped_lock lock(news_);
    arrived.swap(arrived_);
    answered.swap(answered_);
  }
  const auto now = Clock::now();
  for (auto& [socket, reply] : answered) {
    Caller& caller = callers_.at(socket);
    caller.phase = Phase::Writing;
    caller.bytes = std::move(reply);
    caller.deadline = now + limits_.wholeReply;
    write(socket, caller);
  }
  for (const int socket : arrived) {
    if (callers_.size() >= limits_.mostCallers) dropOldestReader();
    callers_[socket] = {.deadline = now + limits_.wholeRequest, .arrival = now};
  }
}

void RequestGate::dropOldestReader() {
  const auto oldest = std::ranges::min_element(callers_, [](const auto& a, const auto& b) {
    const auto waiting = [](const Caller& caller) {
      return caller.phase == Phase::Reading ? caller.arrival : Clock::time_point::max();
    };
    return waiting(a.second) < waiting(b.second);
  });
  if (oldest == callers_.end() || oldest->second.phase != Phase::Reading) return;
  closeSocket(oldest->first);
  callers_.erase(oldest);
}

void RequestGate::read(int socket, Caller& caller) {
  std::array<char, kReadBlock> block;
  while (true) {
    const ssize_t count = ::recv(socket, block.data(), block.size(), 0);
    if (count < 0 && isWouldBlock()) break;
    if (count <= 0) {
      caller.isDone = true;
      return;
    }
    caller.bytes.append(block.data(), static_cast<std::size_t>(count));
    if (caller.bytes.size() > limits_.largestHead + limits_.largestBody + kReadBlock) break;
  }

  const auto framing = RequestFraming::of(caller.bytes, limits_.largestHead, limits_.largestBody);
  if (framing.state == RequestFraming::State::Partial) {
    // A client that asks first would otherwise wait a while before it sends the body.
    if (framing.expectLine && !caller.isContinued) {
      caller.isContinued = true;
      ::send(socket, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
    }
    return;
  }
  // Any answer to "Expect" has been given here, or is no longer wanted now that the body is in.
  if (framing.expectLine) caller.bytes.erase(framing.expectLine->first, framing.expectLine->second);
  caller.phase = Phase::Working;
  workers_->enqueue([this, socket, request = std::move(caller.bytes)] {
    std::string reply = answer_(socket, request);
    {
      const std::scoped_lock lock(news_);
      answered_.emplace_back(socket, std::move(reply));
    }
    wake();
  });
  caller.bytes.clear();
}

void RequestGate::write(int socket, Caller& caller) {
  while (caller.sent < caller.bytes.size()) {
    const ssize_t count =
        ::send(socket, caller.bytes.data() + caller.sent, caller.bytes.size() - caller.sent, MSG_NOSIGNAL);
    if (count < 0 && isWouldBlock()) return;
    if (count <= 0) {
      caller.isDone = true;
      return;
    }
    caller.sent += static_cast<std::size_t>(count);
  }
  // Closing at once, with a refused body still on its way, would have the reply thrown away with it.
  ::shutdown(socket, SHUT_WR);
  caller.phase = Phase::Closing;
  caller.bytes = {};
  caller.deadline = std::min(caller.deadline, Clock::now() + limits_.lingering);
}

void RequestGate::discard(int socket, Caller& caller) {
  std::array<char, kReadBlock> block;
  ssize_t count = 0;
  while ((count = ::recv(socket, block.data(), block.size(), 0)) > 0) {
  }
  if (count == 0 || !isWouldBlock()) caller.isDone = true;
}

}  // namespace server
