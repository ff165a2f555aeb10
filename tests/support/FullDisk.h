// A disk that fills up under SQLite: while it is full, a file can be written over but not made longer, as on
// a real disk with no block left.
#pragma once

#include <list>

#include <sqlite3.h>

namespace support {

/// SQLite's default file system while it lives, so that databases opened meanwhile, such as a server's after
/// a restart, go through it. One at a time.
class FullDisk {
public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  void fill() { isFull_ = true; }
  void makeRoom() { isFull_ = false; }

private:
  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* givenFlags);
  static int write(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset);
  static int truncate(sqlite3_file* file, sqlite3_int64 size);

  /// The system's ways with one kind of file (a database, or a journal), but for writing.
  struct Methods {
    sqlite3_io_methods ours;
    const sqlite3_io_methods* system;
  };
  static const sqlite3_io_methods& systemMethods(sqlite3_file* file) {
    return *reinterpret_cast<const Methods*>(file->pMethods)->system;
  }

  static inline bool isFull_ = false;
  static inline sqlite3_vfs* system_ = nullptr;
  static inline std::list<Methods> methods_;
  sqlite3_vfs vfs_{};
};

}  // namespace support
