/*
 * Runs checks and file stores on a work queue, or at once on the caller's thread without one, and
 * gathers the results under a mutex. Each job shares ownership of its collector, which therefore
 * lives until the last job is gone. Abandoning does not interrupt a job under way.
 */
#include "platform/assets/CheckJobs.h"

#include <algorithm>
#include <utility>

#include "platform/system/WorkQueue.h"

namespace platform {

std::shared_ptr<CheckRound> CheckRound::start(std::vector<CheckJob> jobs, WorkQueue* queue) {
  auto round = std::make_shared<CheckRound>();
  // Set before any job is posted, because isComplete() reads size_ without the lock.
  round->size_ = jobs.size();
  round->verdicts_.resize(jobs.size());
  std::vector<std::pair<std::size_t, CheckJob>> inTurn;
  for (std::size_t index = 0; index < jobs.size(); ++index) {
    if (jobs[index].parsesWhole) {
      // Jobs that parse whole files are gathered and posted as one. Of five jobs with two such,
      // the queue gets four entries: three single ones and one that runs the two in order.
      inTurn.emplace_back(index, std::move(jobs[index]));
    } else if (queue) {
      queue->post([round, index, job = std::move(jobs[index])] { round->run(index, job); });
    } else {
      round->run(index, jobs[index]);
    }
  }
  auto runInTurn = [round, inTurn = std::move(inTurn)] {
    for (const auto& [index, job] : inTurn) round->run(index, job);
  };
  if (queue) {
    queue->post(std::move(runInTurn));
  } else {
    runInTurn();
  }
  return round;
}

void CheckRound::run(std::size_t index, const CheckJob& job) {
  {
    const std::scoped_lock lock(mutex_);
    // A skipped job is not counted, so a round abandoned early may never become complete.
    if (abandoned_) return;
  }
  // The check runs without the lock, so that done() need not wait for it.
  auto verdict = job.check();
  const std::scoped_lock lock(mutex_);
  // Verdict and count change under the same lock, so whoever sees the full count also finds all
  // the verdicts.
  verdicts_[index] = std::move(verdict);
  done_.jobs += 1;
  done_.bytes += job.bytes;
}

CheckRound::Count CheckRound::done() const {
  const std::scoped_lock lock(mutex_);
  return done_;
}

std::optional<CheckFailure> CheckRound::firstFailure() const {
  const std::scoped_lock lock(mutex_);
  const auto failed =
      std::ranges::find_if(verdicts_, [](const auto& verdict) { return verdict.has_value(); });
  return failed != verdicts_.end() ? *failed : std::nullopt;
}

void CheckRound::abandon() {
  const std::scoped_lock lock(mutex_);
  abandoned_ = true;
}

void FileStores::post(const std::shared_ptr<FileStores>& stores, WorkQueue* queue, std::string path,
                      std::optional<int> httpStatus, std::function<std::optional<CheckFailure>()> store) {
  auto job = [stores, path = std::move(path), httpStatus, store = std::move(store)]() mutable {
    // A fetched file is still put in place, for the next attempt to find; looking for one at hand is no use
    // to anyone any more.
    if (!httpStatus) {
      const std::scoped_lock lock(stores->mutex_);
      if (stores->abandoned_) return;
    }
    auto failure = store();
    // What it holds, a draft among them, goes before the updater hears that it is done.
    store = nullptr;
    const std::scoped_lock lock(stores->mutex_);
    if (!stores->abandoned_) stores->done_.push_back({path, std::move(failure), httpStatus});
  };
  if (queue) {
    queue->post(std::move(job));
  } else {
    job();
  }
}

std::vector<FileStores::Done> FileStores::take() {
  const std::scoped_lock lock(mutex_);
  // Empties the list as it hands it over, so each finished file is reported once.
  return std::exchange(done_, {});
}

void FileStores::abandon() {
  const std::scoped_lock lock(mutex_);
  abandoned_ = true;
}

}  // namespace platform
