/*
 * Puts a copy of SQLite's default file system in its place, whose files refuse to grow while the
 * disk is full. Opening a file swaps its method table; reads and all else stay the system's.
 */
#include "support/FullDisk.h"

#include <algorithm>
#include <stdexcept>

namespace support {

FullDisk::FullDisk() {
  // system_ also marks that a disk exists, as the state is shared by all.
  if (system_) throw std::logic_error("one full disk at a time");
  sqlite3_initialize();
  system_ = sqlite3_vfs_find(nullptr);
  vfs_ = *system_;
  vfs_.zName = "full-disk";
  vfs_.pNext = nullptr;
  vfs_.xOpen = open;
  sqlite3_vfs_register(&vfs_, 1);
}

FullDisk::~FullDisk() {
  sqlite3_vfs_unregister(&vfs_);
  // Registering the system's own again makes it the default once more.
  sqlite3_vfs_register(system_, 1);
  system_ = nullptr;
  isFull_ = false;
}

// The system's own file, with its ways of writing.
int FullDisk::open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* givenFlags) {
  const int result = system_->xOpen(system_, name, file, flags, givenFlags);
  if (result != SQLITE_OK || !file->pMethods) return result;
  auto found = std::ranges::find(methods_, file->pMethods, &Methods::system);
  if (found == methods_.end()) {
    // A list, because open files point at its entries and those must not move.
    found = methods_.insert(methods_.end(), {*file->pMethods, file->pMethods});
    found->ours.xWrite = write;
    found->ours.xTruncate = truncate;
  }
  file->pMethods = &found->ours;
  return result;
}

// As the system's file system reports a write that finds no room.
int FullDisk::write(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset) {
  sqlite3_int64 size = 0;
  const sqlite3_io_methods& system = systemMethods(file);
  // With 8192 bytes in the file, 4096 more at offset 4096 fit, but at 8192 they do not.
  if (isFull_ && system.xFileSize(file, &size) == SQLITE_OK && offset + amount > size) return SQLITE_FULL;
  return system.xWrite(file, bytes, amount, offset);
}

int FullDisk::truncate(sqlite3_file* file, sqlite3_int64 size) {
  sqlite3_int64 now = 0;
  const sqlite3_io_methods& system = systemMethods(file);
  if (isFull_ && system.xFileSize(file, &now) == SQLITE_OK && size > now) return SQLITE_FULL;
  return system.xTruncate(file, size);
}

}  // namespace support
