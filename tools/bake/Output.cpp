/*
 * Compares each bake with the ledger of the last one. The constructor reads that ledger into
 * `before_`; `keep` and `write` then enter each file of this bake in `now_`, and `finish` or
 * `abandon` must come last, since only they save it.
 */
#include "bake/Output.h"

#include <algorithm>
#include <sstream>

#include <fmt/core.h>

#include "bake/core/Disk.h"

namespace bake {
namespace fs = std::filesystem;
namespace {

// With the error code a missing file does not throw but gives a time that no recorded file has.
int64_t modifiedTime(const fs::path& path) {
  std::error_code missing;
  return fs::last_write_time(path, missing).time_since_epoch().count();
}

}  // namespace

Output::Output(const fs::path& folder)
    : folder_((fs::absolute(folder) / "").lexically_normal().parent_path()) {
  ledgerPath_ = folder_.string() + ".ledger";
  std::istringstream ledger(readFile(ledgerPath_).value_or(""));
  ledger >> stamp_;
  Entry entry;
  std::string path;
  // The path comes last and is read to the end of the line, so it may contain spaces; the stamp
  // and the keys may not.
  while (std::getline(ledger >> entry.key >> entry.sha256 >> entry.size >> entry.modified >> std::ws, path)) {
    before_.emplace(path, entry);
    pathsByKey_.emplace(entry.key, path);
  }
}

bool Output::isCurrent(const std::string& stamp) const {
  return stamp == stamp_ &&
         std::ranges::all_of(before_, [this](const auto& file) { return isIntact(file.first, file.second); });
}

bool Output::keep(const std::string& key) {
  const auto [first, last] = pathsByKey_.equal_range(key);
  const auto intact = [this](const auto& made) { return isIntact(made.second, before_.at(made.second)); };
  // A job is kept whole or not at all: one changed file among several has all of them made again.
  if (first == last || !std::all_of(first, last, intact)) return false;
  for (auto made = first; made != last; ++made) note(made->second, before_.at(made->second));
  return true;
}

void Output::write(const std::string& path, const std::string& bytes, const std::string& key) {
  const std::string digest = sha256(bytes);
  const auto old = before_.find(path);
  if (old == before_.end() || old->second.sha256 != digest || !isIntact(path, old->second)) {
    writeFile(folder_ / path, bytes);
    const std::lock_guard lock(mutex_);
    ++written_;
  }
  // The time is taken after the writing, or the next bake would find the file changed.
  note(path, {key, digest, bytes.size(), modifiedTime(folder_ / path)});
}

void Output::finish(const std::string& stamp) {
  for (const auto& [path, entry] : before_) {
    if (!now_.contains(path)) fs::remove(folder_ / path);
  }
  saveLedger(stamp);
}

void Output::abandon() {
  // A leftover loses its key, since other files of its job may have been replaced.
  for (auto [path, entry] : before_) {
    entry.key = "-";
    // `emplace` leaves alone what this bake has already entered.
    now_.emplace(path, entry);
  }
  saveLedger("failed");
}

bool Output::isIntact(const std::string& path, const Entry& entry) const {
  // Compares only size and time, which spares reading the files.
  std::error_code missing;
  return fs::file_size(folder_ / path, missing) == entry.size &&
         modifiedTime(folder_ / path) == entry.modified;
}

void Output::note(const std::string& path, const Entry& entry) {
  const std::lock_guard lock(mutex_);
  if (!now_.emplace(path, entry).second) throw Error({}, fmt::format("{} is made twice", path));
}

void Output::saveLedger(const std::string& stamp) const {
  std::string text = stamp + "\n";
  for (const auto& [path, entry] : now_) {
    text += fmt::format("{} {} {} {} {}\n", entry.key, entry.sha256, entry.size, entry.modified, path);
  }
  writeFile(ledgerPath_, text);
}

}  // namespace bake
