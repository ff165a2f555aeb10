/*
 * The threads share one queue under a mutex and run each job unlocked, so with several threads
 * jobs are taken in order but may finish in another.
 */
#include "platform/system/WorkQueue.h"

#include <ctime>

#include <pthread.h>

namespace platform {

// `threads_` is the last member, so it is destroyed first: its threads are joined while the mutex
// and the queue still exist.
WorkQueue::WorkQueue(unsigned threads) {
  while (threads_.size() < threads)
    threads_.emplace_back([this](const std::stop_token& stop) { work(stop); });
}

void WorkQueue::post(std::function<void()> job) {
  const std::scoped_lock lock(mutex_);
  jobs_.push_back(std::move(job));
  posted_.notify_one();
}

double WorkQueue::processorSeconds() {
  double seconds = 0;
  for (std::jthread& thread : threads_) {
    clockid_t clock{};
    timespec time{};
    if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0 || clock_gettime(clock, &time) != 0)
      continue;
    seconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
  }
  return seconds;
}

void WorkQueue::work(const std::stop_token& stop) {
  while (true) {
    std::unique_lock lock(mutex_);
    posted_.wait(lock, stop, [this] { return !jobs_.empty(); });
    // Tested even when jobs are waiting, so a stop leaves them unrun.
    if (stop.stop_requested()) return;
    const auto job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
  }
}

}  // namespace platform
