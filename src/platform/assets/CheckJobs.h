// The checks of an update that run side by side on a work queue, and what they have found so far. The updater
// takes in their findings at its frames; the jobs may outlast it, and then tell nobody.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class WorkQueue;

struct CheckFailure {
  std::string path;
  std::string message;
};

struct CheckJob {
  std::size_t bytes = 0;  ///< Of the file that it checks, for the progress bar.
  std::function<std::optional<CheckFailure>()> check;
  /// It parses a whole file, which takes many times the file's size: such jobs are done one after the other.
  bool parsesWhole = false;
};

/// The checks of one step, all of which must pass.
class CheckRound {
public:
  struct Count {
    std::size_t jobs = 0;
    std::size_t bytes = 0;
  };

  /// Without a queue the checks are done at once, on the caller's thread.
  static std::shared_ptr<CheckRound> start(std::vector<CheckJob> jobs, WorkQueue* queue);

  Count done() const;
  bool isComplete() const { return done().jobs == size_; }
  /// The first of the jobs, in the order given, that failed; for a round that is complete.
  std::optional<CheckFailure> firstFailure() const;
  /// The jobs not yet begun are skipped.
  void abandon();

private:
  void run(std::size_t index, const CheckJob& job);

  mutable std::mutex mutex_;
  std::size_t size_ = 0;
  std::vector<std::optional<CheckFailure>> verdicts_;
  Count done_;
  bool abandoned_ = false;
};

/// The files that are put in place away from the frame, and what came of those that are done: each fetched
/// one checked against the manifest and written, and each that may be at hand already hashed, or copied from
/// the update in use.
class FileStores {
public:
  struct Done {
    std::string path;
    std::optional<CheckFailure> failure;
    /// Of the fetch that brought the file; none for one that was looked for at hand, whose failure only
    /// means that it is to be fetched.
    std::optional<int> httpStatus;
  };

  /// `store` gives the failure, if any. Without a queue it is done at once. Once abandoned, a file is no
  /// longer looked for at hand.
  static void post(const std::shared_ptr<FileStores>& stores, WorkQueue* queue, std::string path,
                   std::optional<int> httpStatus, std::function<std::optional<CheckFailure>()> store);
  std::vector<Done> take();
  void abandon();

private:
  std::mutex mutex_;
  std::vector<Done> done_;
  bool abandoned_ = false;
};

}  // namespace platform
