// Holds the connections of a server on one thread until each has sent its request whole, lets a few workers
// answer the requests in memory, and sends the replies back on the same thread. A caller that sends slowly,
// or reads slowly, so costs a buffer and never a worker, and is dropped when its time is up.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class ThreadPool;
}

namespace server {

class RequestGate {
public:
  /// Turns a whole request, as it came over `socket`, into the whole reply.
  using Answer = std::function<std::string(int socket, std::string_view request)>;

  struct Limits {
    std::chrono::milliseconds wholeRequest;
    std::chrono::milliseconds wholeReply;
    std::chrono::milliseconds lingering;
    std::size_t largestHead;
    std::size_t largestBody;
    /// Beyond this many open connections, the one that has waited longest for its request is dropped.
    std::size_t mostCallers;
    std::size_t workers;
  };

  RequestGate(Answer answer, const Limits& limits);
  RequestGate(const RequestGate&) = delete;
  RequestGate& operator=(const RequestGate&) = delete;
  /// Finishes the requests that workers have taken, and drops every connection.
  ~RequestGate();

  /// Takes over a connection that has just been accepted, and closes it in the end.
  void admit(int socket);

private:
  using Clock = std::chrono::steady_clock;
  /// Closing waits a moment for the client to close first, reading whatever it still sends.
  enum class Phase { Reading, Working, Writing, Closing };
  struct Caller;

  void run();
  void takeNews();
  void wake();
  void read(int socket, Caller& caller);
  void write(int socket, Caller& caller);
  void discard(int socket, Caller& caller);
  void dropOldestReader();

  Answer answer_;
  Limits limits_;
  std::map<int, Caller> callers_;  ///< Only the gate's thread touches them.

  std::mutex news_;  ///< Guards the two lists below.
  std::vector<int> arrived_;
  std::vector<std::pair<int, std::string>> answered_;

  std::array<int, 2> wakeUp_{-1, -1};
  std::atomic<bool> isStopping_ = false;
  std::unique_ptr<httplib::ThreadPool> workers_;
  std::thread thread_;
};

}  // namespace server
