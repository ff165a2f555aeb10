#include "server/http/RequestGate.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/http/RequestReader.h"

namespace server {
namespace {

constexpr std::size_t kReadBlock = 65536;
/// Blocks read from one caller before the others are heard, so that a long request holds up nobody.
constexpr int kBlocksARound = 1;
/// What a reply holds of its file at a time, however slowly it is read.
constexpr std::size_t kPieceSize = 65536;
/// New connections taken in one round, so that those already open are read between bursts.
constexpr int kAcceptsARound = 64;
/// How long the gate leaves new connections waiting when the process has no descriptor to spare.
constexpr auto kNoDescriptorPause = std::chrono::milliseconds(100);
/// What the system may hold of a reply on a caller's behalf. Left to grow, it would take megabytes for each
/// caller who reads nothing.
constexpr int kSendBuffer = 128 * 1024;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

void closeSocket(int socket) {
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
}

bool isWouldBlock() {
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

/// Whether the caller is this very process, which only a Unix socket can tell.
bool isOwnProcess(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid == ::getpid();
}

}  // namespace

/// A file's piece on its way out. Its pages are the system's, so that they go back the moment the caller is
/// dropped, whatever became of the heap meanwhile.
class RequestGate::Piece {
public:
  Piece()
      : bytes_(static_cast<char*>(
            ::mmap(nullptr, kPieceSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {
    if (bytes_ == MAP_FAILED) throw std::bad_alloc();
  }
  Piece(const Piece&) = delete;
  Piece& operator=(const Piece&) = delete;
  ~Piece() { ::munmap(bytes_, kPieceSize); }

  std::span<char> room() { return {bytes_, kPieceSize}; }
  std::string_view unsent() const { return {bytes_ + sent, filled - sent}; }

  std::size_t filled = 0;
  std::size_t sent = 0;

private:
  char* bytes_;
};

struct RequestGate::Caller {
  int socket = -1;
  Phase phase = Phase::Reading;
  std::unique_ptr<RequestReader> request;  ///< While it comes in.
  std::string bytes;                       ///< The reply's head and body made in memory.
  std::size_t sent = 0;
  std::optional<FileBody> file;
  std::uint64_t fileSent = 0;  ///< Of the file, what has been read into pieces.
  std::unique_ptr<Piece> piece;
  bool isContinued = false;
  std::size_t brought = 0;  ///< The bytes read of its request.
  std::size_t share = 0;    ///< Of the bodies' budget, once it has been given.
  bool isShareSettled = false;
  bool isWaiting = false;  ///< For a share: it is not read meanwhile, and its time does not run.
  Clock::time_point waitingSince;
  bool isDone = false;
  bool isOwn = false;  ///< The process's own: it keeps its place, and takes none of the strangers' room.
  Clock::time_point deadline;
  Clock::time_point arrival;
  Clock::time_point lastHeard;  ///< When it last sent or took bytes.
};

RequestGate::RequestGate(std::vector<int> listening, Answer answer, const Limits& limits)
    : answer_(std::move(answer)), limits_(limits), listening_(std::move(listening)) {
  // Whatever a caller may ask for, it is let in at last.
  limits_.bodiesHeld = std::max(limits_.bodiesHeld, limits_.request.largestBody);
  if (::pipe2(wakeUp_.data(), O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error("the server has no pipe");
  for (const int socket : listening_) ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
  for (std::size_t k = 0; k < limits_.workers; ++k)
    workers_.emplace_back([this, k] { work(k == 0 && limits_.workers > 1); });
  thread_ = std::thread([this] { run(); });
}

RequestGate::~RequestGate() {
  {
    const std::scoped_lock lock(news_);
    isStopping_ = true;
  }
  jobsWaiting_.notify_all();
  smallJobsWaiting_.notify_all();
  wake();
  thread_.join();
  // What the workers have taken they finish, and their replies are dropped with the connections.
  for (std::thread& worker : workers_) worker.join();
  for (const auto& entry : callers_) closeSocket(entry.second.socket);
  ::close(wakeUp_[0]);
  ::close(wakeUp_[1]);
}

void RequestGate::wake() {
  const char byte = 0;
  // A full pipe has woken the gate already.
  [[maybe_unused]] const auto written = ::write(wakeUp_[1], &byte, 1);
}

void RequestGate::work(bool isForSmallOnly) {
  while (true) {
    std::pair<CallerId, ReadRequest> job;
    {
      std::unique_lock lock(news_);
      (isForSmallOnly ? smallJobsWaiting_ : jobsWaiting_).wait(lock, [this, isForSmallOnly] {
        return isStopping_ || !smallJobs_.empty() || (!isForSmallOnly && !jobs_.empty());
      });
      if (isStopping_) return;
      auto& jobs = smallJobs_.empty() ? jobs_ : smallJobs_;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    Reply reply = answer_(std::move(job.second));
    {
      const std::scoped_lock lock(news_);
      answered_.emplace_back(job.first, std::move(reply));
    }
    wake();
  }
}

void RequestGate::run() {
  std::vector<pollfd> watched;
  std::vector<CallerId> watchedIds;
  while (!isStopping_) {
    takeAnswers();
    const auto now = Clock::now();
    watched.assign(1, {wakeUp_[0], POLLIN, 0});
    watchedIds.assign(1, 0);
    auto soonest = Clock::time_point::max();
    if (now >= acceptAgain_) {
      for (const int socket : listening_) watched.push_back({socket, POLLIN, 0});
    } else {
      soonest = acceptAgain_;
    }
    const std::size_t firstCaller = watched.size();
    watchedIds.resize(firstCaller, 0);
    for (const auto& [id, caller] : callers_) {
      if (caller.phase == Phase::Working) continue;
      if (caller.isWaiting) continue;
      soonest = std::min(soonest, caller.deadline);
      watched.push_back(
          {caller.socket, static_cast<short>(caller.phase == Phase::Writing ? POLLOUT : POLLIN), 0});
      watchedIds.push_back(id);
    }
    int waitMs = -1;
    if (soonest != Clock::time_point::max()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(soonest - now).count();
      waitMs = static_cast<int>(std::max<decltype(left)>(left, 0));
    }
    ::poll(watched.data(), watched.size(), waitMs);

    std::array<char, 64> drained{};
    while (::read(wakeUp_[0], drained.data(), drained.size()) > 0) {
    }
    // Those already open go first, so that a burst of newcomers cannot push out a request that has come.
    for (std::size_t k = firstCaller; k < watched.size(); ++k) {
      if (watched[k].revents == 0) continue;
      const auto found = callers_.find(watchedIds[k]);
      if (found == callers_.end()) continue;
      Caller& caller = found->second;
      if (caller.phase == Phase::Reading) read(found->first, caller);
      if (caller.phase == Phase::Writing) write(caller);
      if (caller.phase == Phase::Closing) discard(caller);
    }
    for (std::size_t k = 1; k < firstCaller; ++k) {
      if (watched[k].revents != 0) acceptFrom(watched[k].fd);
    }
    const auto later = Clock::now();
    for (auto caller = callers_.begin(); caller != callers_.end();) {
      const Caller& held = caller->second;
      const bool isDropped =
          held.isDone || (held.phase != Phase::Working && !held.isWaiting && later >= held.deadline);
      if (isDropped) {
        drop(caller++);
      } else {
        ++caller;
      }
    }
  }
}

void RequestGate::takeAnswers() {
  std::vector<std::pair<CallerId, Reply>> answered;
  {
    const std::scoped_lock lock(news_);
    answered.swap(answered_);
  }
  const auto now = Clock::now();
  for (auto& [id, reply] : answered) {
    // A caller that has been dropped meanwhile has its reply dropped too.
    const auto found = callers_.find(id);
    if (found == callers_.end()) continue;
    Caller& caller = found->second;
    giveBack(caller);
    caller.phase = Phase::Writing;
    caller.bytes = std::move(reply.bytes);
    caller.file = std::move(reply.file);
    caller.deadline = now + limits_.wholeReply;
    caller.lastHeard = now;
    write(caller);
  }
}

void RequestGate::acceptFrom(int listening) {
  for (int k = 0; k < kAcceptsARound; ++k) {
    const int socket = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (socket < 0) {
      if (errno == EMFILE || errno == ENFILE) {
        // The process's own files come first: a caller gives up its place, or newcomers wait a moment.
        if (makeRoom()) continue;
        acceptAgain_ = Clock::now() + kNoDescriptorPause;
      }
      return;
    }
    const bool isOwn = isOwnProcess(socket);
    if (!isOwn && strangers_ >= limits_.mostCallers && !makeRoom()) {
      closeSocket(socket);
      continue;
    }
    const int yes = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
    const auto now = Clock::now();
    callers_.emplace(nextId_++, Caller{.socket = socket,
                                       .request = std::make_unique<RequestReader>(limits_.request),
                                       .isOwn = isOwn,
                                       .deadline = now + limits_.wholeRequest,
                                       .arrival = now,
                                       .lastHeard = now});
    strangers_ += !isOwn;
    openCallers_ = callers_.size();
  }
}

bool RequestGate::makeRoom() {
  // Lower ranks go first; within a rank, whoever has been quiet the longest.
  const auto rank = [](Phase phase) {
    switch (phase) {
      case Phase::Reading: return 0;
      case Phase::Closing: return 1;
      case Phase::Writing: return 2;
      case Phase::Working: break;
    }
    return 3;
  };
  // The process's own callers come last of all, and are never dropped.
  const auto rankOf = [&rank](const Caller& caller) {
    return std::pair(caller.isOwn ? 4 : rank(caller.phase), caller.lastHeard);
  };
  const auto stalest = std::ranges::min_element(
      callers_, [&rankOf](const auto& a, const auto& b) { return rankOf(a.second) < rankOf(b.second); });
  // A worker cannot be stopped halfway through an order, so its caller keeps its place.
  if (stalest == callers_.end() || stalest->second.phase == Phase::Working || stalest->second.isOwn)
    return false;
  drop(stalest);
  return true;
}

void RequestGate::drop(std::map<CallerId, Caller>::iterator caller) {
  giveBack(caller->second);
  closeSocket(caller->second.socket);
  strangers_ -= !caller->second.isOwn;
  callers_.erase(caller);
  openCallers_ = callers_.size();
}

void RequestGate::read(CallerId id, Caller& caller) {
  std::array<char, kReadBlock> block;
  RequestReader& request = *caller.request;
  // Each block is read as it comes, so that what is held stays within the reader's bounds, and a request that
  // its caller ends by closing their side is whole before the close is seen. Until its head is in, it brings
  // no more than a head and a small body.
  for (int k = 0; k < kBlocksARound && request.state() == RequestReader::State::Partial; ++k) {
    const std::size_t room = caller.isShareSettled
                                 ? block.size()
                                 : limits_.request.largestHead + kSmallBody -
                                       std::min(caller.brought, limits_.request.largestHead + kSmallBody);
    if (room == 0) break;
    const ssize_t count = ::recv(caller.socket, block.data(), std::min(room, block.size()), 0);
    if (count < 0 && isWouldBlock()) break;
    if (count <= 0) {
      caller.isDone = true;
      return;
    }
    caller.lastHeard = Clock::now();
    caller.brought += static_cast<std::size_t>(count);
    request.take({block.data(), static_cast<std::size_t>(count)});
  }

  if (request.state() == RequestReader::State::Partial) {
    if (mayReadBody(id, caller)) tellToGoOn(caller);
    return;
  }
  caller.phase = Phase::Working;
  {
    const std::scoped_lock lock(news_);
    (caller.share == 0 ? smallJobs_ : jobs_).emplace_back(id, request.result());
  }
  if (caller.share == 0) smallJobsWaiting_.notify_one();
  jobsWaiting_.notify_one();
  caller.request.reset();
}

bool RequestGate::mayReadBody(CallerId id, Caller& caller) {
  if (caller.isShareSettled) return !caller.isWaiting;
  const auto body = caller.request->bodyToCome();
  if (!body) return false;
  caller.isShareSettled = true;
  if (*body <= kSmallBody) return true;
  const std::size_t wanted = std::min(*body, limits_.bodiesHeld);
  if (waiting_.empty() && bodiesHeld_ + wanted <= limits_.bodiesHeld) {
    caller.share = wanted;
    bodiesHeld_ += wanted;
    return true;
  }
  caller.share = wanted;
  caller.isWaiting = true;
  caller.waitingSince = Clock::now();
  waiting_.push_back(id);
  return false;
}

void RequestGate::giveBack(Caller& caller) {
  if (!caller.isWaiting) bodiesHeld_ -= caller.share;
  caller.share = 0;
  caller.isWaiting = false;
  // Those who asked first go first, so that a large body is not kept waiting by smaller ones for ever.
  while (!waiting_.empty()) {
    const auto found = callers_.find(waiting_.front());
    if (found != callers_.end() && found->second.isWaiting) {
      Caller& next = found->second;
      if (bodiesHeld_ + next.share > limits_.bodiesHeld) break;
      bodiesHeld_ += next.share;
      next.isWaiting = false;
      // The time that it waited was the server's, not its own.
      next.deadline += Clock::now() - next.waitingSince;
      tellToGoOn(next);
    }
    waiting_.pop_front();
  }
}

void RequestGate::tellToGoOn(Caller& caller) {
  // A client that asks first would otherwise wait a while before it sends the body.
  if (!caller.request || !caller.request->asksToGoOn() || caller.isContinued) return;
  caller.isContinued = true;
  ::send(caller.socket, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
}

void RequestGate::write(Caller& caller) {
  while (true) {
    std::string_view unsent = std::string_view(caller.bytes).substr(caller.sent);
    if (unsent.empty() && caller.file) {
      if (!caller.piece) caller.piece = std::make_unique<Piece>();
      Piece& piece = *caller.piece;
      if (piece.sent == piece.filled) {
        if (caller.fileSent == caller.file->size()) break;
        const auto filled = caller.file->read(caller.fileSent, piece.room());
        if (!filled || *filled == 0) {
          caller.isDone = true;
          return;
        }
        piece.filled = *filled;
        piece.sent = 0;
        caller.fileSent += *filled;
      }
      unsent = piece.unsent();
    }
    if (unsent.empty()) break;
    const ssize_t count = ::send(caller.socket, unsent.data(), unsent.size(), MSG_NOSIGNAL);
    if (count < 0 && isWouldBlock()) return;
    if (count <= 0) {
      caller.isDone = true;
      return;
    }
    caller.lastHeard = Clock::now();
    if (caller.sent < caller.bytes.size()) {
      caller.sent += static_cast<std::size_t>(count);
    } else {
      caller.piece->sent += static_cast<std::size_t>(count);
    }
  }
  // Closing at once, with a refused body still on its way, would have the reply thrown away with it.
  ::shutdown(caller.socket, SHUT_WR);
  caller.phase = Phase::Closing;
  caller.bytes = {};
  caller.file.reset();
  caller.piece.reset();
  caller.deadline = std::min(caller.deadline, Clock::now() + limits_.lingering);
}

void RequestGate::discard(Caller& caller) {
  std::array<char, kReadBlock> block;
  ssize_t count = 0;
  while ((count = ::recv(caller.socket, block.data(), block.size(), 0)) > 0) {
  }
  if (count == 0 || !isWouldBlock()) caller.isDone = true;
}

}  // namespace server
