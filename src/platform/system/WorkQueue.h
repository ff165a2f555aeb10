// Threads that do slow work away from the frame, in the order in which it was posted.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

/// Its end waits for the jobs that are under way and drops the others.
class WorkQueue {
public:
  explicit WorkQueue(unsigned threads);

  void post(std::function<void()> job);
  /// What its threads have run so far, in seconds.
  double processorSeconds();

private:
  void work(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any posted_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::jthread> threads_;
};

}  // namespace platform
