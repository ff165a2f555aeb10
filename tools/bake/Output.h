// The baked folder. A ledger beside it remembers how each file was made, so that a bake touches only what has
// changed and removes only what an earlier bake wrote. Safe to use from many threads.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "bake/core/Maker.h"

namespace bake {

class Output {
public:
  struct Entry {
    std::string key;  // of the job that made it
    std::string sha256;
    uintmax_t size = 0;
    int64_t modified = 0;
  };
  using Ledger = std::map<std::string, Entry>;

  explicit Output(const std::filesystem::path& folder);

  // Whether the last bake succeeded, from sources with this stamp, and its files are still as it left them.
  bool isCurrent(const std::string& stamp) const;
  // Keeps the files that the job `key` made last time; false if they must be made again.
  bool keep(const std::string& key);
  void write(const std::string& path, const std::string& bytes, const std::string& key = "-");

  // The files of this bake so far.
  const Ledger& files() const { return now_; }
  int writtenCount() const { return written_; }

  // Ends a successful bake: removes the stale files.
  void finish(const std::string& stamp);
  // Ends a failed bake: whatever could not be made anew stays as it was.
  void abandon();

private:
  bool isIntact(const std::string& path, const Entry& entry) const;
  void note(const std::string& path, const Entry& entry);
  void saveLedger(const std::string& stamp) const;

  std::filesystem::path folder_;
  std::filesystem::path ledgerPath_;
  std::string stamp_;
  Ledger before_;
  std::multimap<std::string, std::string> pathsByKey_;
  std::mutex mutex_;
  Ledger now_;
  int written_ = 0;
};

}  // namespace bake
