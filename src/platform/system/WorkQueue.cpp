#include "platform/system/WorkQueue.h"

namespace platform {

WorkQueue::WorkQueue(unsigned threads) {
  while (mThreads.size() < threads)
    mThreads.emplace_back([this](const std::stop_token& stop) { work(stop); });
}

void WorkQueue::post(std::function<void()> job) {
  const std::scoped_lock lock(mMutex);
  mJobs.push_back(std::move(job));
  mPosted.notify_one();
}

void WorkQueue::work(const std::stop_token& stop) {
  while (true) {
    std::unique_lock lock(mMutex);
    mPosted.wait(lock, stop, [this] { return !mJobs.empty(); });
    if (stop.stop_requested()) return;
    const auto job = std::move(mJobs.front());
    mJobs.pop_front();
    lock.unlock();
    job();
  }
}

}  // namespace platform
