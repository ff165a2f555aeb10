// A way for SQLite to read a database exactly as a connection that may write would see it, its journal played
// back and its write-ahead log taken in, while nothing on disk changes.
#pragma once

#include <memory>
#include <string>

struct sqlite3_vfs;

namespace server {

/// SQLite's files seen through the operating system's read-only access: what SQLite writes to them, such as a
/// journal that it plays back, the index of a write-ahead log or a checkpoint, stays in memory, and what it
/// deletes is only gone from its own sight. Nothing is created, written, removed or changed in mode or lock.
/// The file is read without locks, so nothing else may write to it meanwhile. While this lives, SQLite knows
/// it by `name()`; every connection through it is closed first.
class LookOnly {
public:
  LookOnly();
  ~LookOnly();
  LookOnly(const LookOnly&) = delete;
  LookOnly& operator=(const LookOnly&) = delete;

  const char* name() const;

  struct Files;

private:
  std::unique_ptr<Files> files_;
};

}  // namespace server
