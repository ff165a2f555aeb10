// Holds the connections of a server on one thread: it accepts them, reads each until its request is whole,
// lets a few workers answer the requests, and sends the replies back on the same thread. A caller that sends
// slowly, or reads slowly, so costs a small buffer and never a worker, and is dropped when its time is up.
// The number of open connections is bounded, and the stalest makes room for a newcomer.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/http/FileBody.h"
#include "server/http/HttpRequest.h"
#include "server/http/RequestReader.h"

namespace server {

class RequestGate {
public:
  struct Reply {
    std::string bytes;             ///< The head, and the body where it is made in memory.
    std::optional<FileBody> file;  ///< Sent after `bytes`, a piece at a time.
  };
  /// Turns a whole request, or the status that refuses one, into the reply.
  using Answer = std::function<Reply(ReadRequest request)>;

  struct Limits {
    std::chrono::milliseconds wholeRequest;
    std::chrono::milliseconds wholeReply;
    std::chrono::milliseconds lingering;
    RequestReader::Limits request;
    /// What the bodies of all callers' requests may hold together, beyond the small one (kSmallBody) that
    /// each may bring. A caller whose body would go past it is not read, nor told to go on, until others have
    /// been answered: their requests are let in whole, in the order that they came.
    std::size_t bodiesHeld;
    /// Connections open at once, but for the process's own over a Unix socket, which are let in beside them
    /// and never dropped to make room. A newcomer beyond them takes the place of the caller that has been
    /// quiet longest while its request is awaited, else of one that has been answered, else of the slowest
    /// reader of a reply; where every caller's order is being answered, the newcomer is closed.
    std::size_t mostCallers;
    std::size_t workers;
  };

  /// Serves the listening sockets `listening`, which stay the caller's.
  RequestGate(std::vector<int> listening, Answer answer, const Limits& limits);
  RequestGate(const RequestGate&) = delete;
  RequestGate& operator=(const RequestGate&) = delete;
  /// Finishes the requests that workers have taken, and drops every connection.
  ~RequestGate();

  /// A body that a caller may bring without a share of `bodiesHeld`, as the game's orders do.
  static constexpr std::size_t kSmallBody = 8192;

  /// The connections open now.
  std::size_t openCallers() const { return openCallers_; }

private:
  using Clock = std::chrono::steady_clock;
  using CallerId = std::uint64_t;
  /// Closing waits a moment for the client to close first, reading whatever it still sends.
  enum class Phase { Reading, Working, Writing, Closing };
  struct Caller;
  class Piece;

  void run();
  void takeAnswers();
  void acceptFrom(int listening);
  bool makeRoom();
  void read(CallerId id, Caller& caller);
  /// Once its head is in: whether the caller may go on to read its body now.
  bool mayReadBody(CallerId id, Caller& caller);
  /// Gives back the share of a caller whose request has been answered or dropped, and lets in those waiting.
  void giveBack(Caller& caller);
  void tellToGoOn(Caller& caller);
  void write(Caller& caller);
  void discard(Caller& caller);
  void drop(std::map<CallerId, Caller>::iterator caller);
  /// A worker takes the orders with small bodies first; the first takes only those, so that they never wait
  /// for a large body to be read.
  void work(bool isForSmallOnly);
  void wake();

  Answer answer_;
  Limits limits_;
  std::vector<int> listening_;
  std::map<CallerId, Caller> callers_;  ///< Only the gate's thread touches them.
  CallerId nextId_ = 0;
  std::size_t strangers_ = 0;      ///< Of the callers, those of other processes.
  std::size_t bodiesHeld_ = 0;     ///< The callers' shares of `bodiesHeld`.
  std::deque<CallerId> waiting_;   ///< For a share, in the order that they asked.
  Clock::time_point acceptAgain_;  ///< While the process has no descriptor left.
  std::atomic<std::size_t> openCallers_ = 0;

  std::mutex news_;  ///< Guards the lists below.
  std::condition_variable jobsWaiting_;
  std::condition_variable smallJobsWaiting_;
  /// Orders whose bodies are small: a large body is no reason for the game's own to wait.
  std::deque<std::pair<CallerId, ReadRequest>> smallJobs_;
  std::deque<std::pair<CallerId, ReadRequest>> jobs_;
  std::vector<std::pair<CallerId, Reply>> answered_;
  std::atomic<bool> isStopping_ = false;  ///< Set under `news_`, so that no worker misses it.

  std::array<int, 2> wakeUp_{-1, -1};
  std::vector<std::thread> workers_;
  std::thread thread_;
};

}  // namespace server
