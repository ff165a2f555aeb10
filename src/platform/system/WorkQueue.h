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

private:
  void work(const std::stop_token& stop);

  std::mutex mMutex;
  std::condition_variable_any mPosted;
  std::deque<std::function<void()>> mJobs;
  std::vector<std::jthread> mThreads;
};

}  // namespace platform
