#include "server/store/LookOnly.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace server {
namespace {

constexpr std::int64_t kBlock = 4096;

/// One file as SQLite sees it: the bytes on disk, under what SQLite has written since.
struct Content {
  Content() = default;
  Content(int descriptor, std::int64_t size) : descriptor(descriptor), onDisk(size), size(size) {}
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;
  ~Content() {
    if (descriptor >= 0) ::close(descriptor);
  }

  /// A block as it stands, without keeping it.
  bool readBlock(std::int64_t block, char* into) const {
    if (const auto found = written.find(block); found != written.end()) {
      std::memcpy(into, found->second.data(), kBlock);
      return true;
    }
    std::memset(into, 0, kBlock);
    const std::int64_t start = block * kBlock;
    const std::int64_t wanted = std::clamp<std::int64_t>(onDisk - start, 0, kBlock);
    for (std::int64_t done = 0; done < wanted;) {
      const ssize_t got =
          ::pread(descriptor, into + done, static_cast<std::size_t>(wanted - done), start + done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return got == 0;
      done += got;
    }
    return true;
  }

  std::string* keptBlock(std::int64_t block) {
    auto [found, isNew] = written.try_emplace(block);
    if (isNew) {
      found->second.resize(kBlock);
      if (!readBlock(block, found->second.data())) {
        written.erase(found);
        return nullptr;
      }
    }
    return &found->second;
  }

  int descriptor = -1;      ///< Opened for reading only; -1 for a file that is not on disk.
  std::int64_t onDisk = 0;  ///< The bytes of the file on disk that still count.
  std::int64_t size = 0;
  std::map<std::int64_t, std::string> written;  ///< Blocks that SQLite has written, by number.
};

using Known = std::map<std::string, std::shared_ptr<Content>>;

struct Opened {
  std::shared_ptr<Content> content;
  std::string name;        ///< Empty for a file of SQLite's own that has no name.
  Known* known = nullptr;  ///< Where a file that goes when it is closed is forgotten.
  std::vector<std::unique_ptr<char[]>>
      index;  ///< The shared memory of a write-ahead log, this process's alone.
};

struct Handle {
  sqlite3_file base;
  Opened* opened;
};

Opened& openedOf(sqlite3_file* file) {
  return *reinterpret_cast<Handle*>(file)->opened;
}

Content& contentOf(sqlite3_file* file) {
  return *openedOf(file).content;
}

int read(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset) {
  const Content& content = contentOf(file);
  auto* bytes = static_cast<char*>(into);
  const std::int64_t available = std::clamp<std::int64_t>(content.size - offset, 0, amount);
  // The bytes on disk, then what SQLite wrote over them.
  const std::int64_t onDisk = std::clamp<std::int64_t>(content.onDisk - offset, 0, available);
  for (std::int64_t done = 0; done < onDisk;) {
    const ssize_t got =
        ::pread(content.descriptor, bytes + done, static_cast<std::size_t>(onDisk - done), offset + done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return SQLITE_IOERR_READ;
    done += got;
  }
  std::memset(bytes + onDisk, 0, static_cast<std::size_t>(amount - onDisk));
  const std::int64_t end = offset + available;
  for (auto block = content.written.lower_bound(offset / kBlock);
       block != content.written.end() && block->first * kBlock < end; ++block) {
    const std::int64_t from = std::max<std::int64_t>(offset, block->first * kBlock);
    const std::int64_t to = std::min<std::int64_t>(end, (block->first + 1) * kBlock);
    std::memcpy(bytes + (from - offset), block->second.data() + (from - block->first * kBlock),
                static_cast<std::size_t>(to - from));
  }
  return available == amount ? SQLITE_OK : SQLITE_IOERR_SHORT_READ;
}

int write(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset) {
  Content& content = contentOf(file);
  const auto* bytes = static_cast<const char*>(from);
  for (std::int64_t at = offset; at < offset + amount;) {
    const std::int64_t within = at % kBlock;
    const std::int64_t taken = std::min<std::int64_t>(kBlock - within, offset + amount - at);
    std::string* block = content.keptBlock(at / kBlock);
    if (!block) return SQLITE_IOERR_WRITE;
    std::memcpy(block->data() + within, bytes + (at - offset), static_cast<std::size_t>(taken));
    at += taken;
  }
  content.size = std::max<std::int64_t>(content.size, offset + amount);
  return SQLITE_OK;
}

int truncate(sqlite3_file* file, sqlite3_int64 size) {
  Content& content = contentOf(file);
  if (size < content.size) {
    // What lies beyond reads as nothing, even once the file grows again.
    if (size % kBlock != 0) {
      std::string* block = content.keptBlock(size / kBlock);
      if (!block) return SQLITE_IOERR_TRUNCATE;
      std::fill(block->begin() + size % kBlock, block->end(), '\0');
    }
    content.written.erase(content.written.lower_bound((size + kBlock - 1) / kBlock), content.written.end());
    content.onDisk = std::min<std::int64_t>(content.onDisk, size);
  }
  content.size = size;
  return SQLITE_OK;
}

int close(sqlite3_file* file) {
  auto* handle = reinterpret_cast<Handle*>(file);
  if (handle->opened->known) handle->opened->known->erase(handle->opened->name);
  delete handle->opened;
  handle->opened = nullptr;
  return SQLITE_OK;
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
  *size = contentOf(file).size;
  return SQLITE_OK;
}

int sync(sqlite3_file*, int) {
  return SQLITE_OK;
}

int lock(sqlite3_file*, int) {
  return SQLITE_OK;
}

int checkReservedLock(sqlite3_file*, int* isReserved) {
  *isReserved = 0;
  return SQLITE_OK;
}

int fileControl(sqlite3_file*, int, void*) {
  return SQLITE_NOTFOUND;
}

int sectorSize(sqlite3_file*) {
  return static_cast<int>(kBlock);
}

int deviceCharacteristics(sqlite3_file*) {
  return 0;
}

int mapIndex(sqlite3_file* file, int region, int regionSize, int mayGrow, void volatile** into) {
  auto& index = openedOf(file).index;
  *into = nullptr;
  if (std::cmp_greater_equal(region, index.size())) {
    if (mayGrow == 0) return SQLITE_OK;
    while (std::cmp_less_equal(index.size(), region))
      index.push_back(std::make_unique<char[]>(static_cast<std::size_t>(regionSize)));
  }
  *into = index[static_cast<std::size_t>(region)].get();
  return SQLITE_OK;
}

int lockIndex(sqlite3_file*, int, int, int) {
  return SQLITE_OK;
}

void indexBarrier(sqlite3_file*) {
  std::atomic_thread_fence(std::memory_order_seq_cst);
}

int unmapIndex(sqlite3_file* file, int) {
  openedOf(file).index.clear();
  return SQLITE_OK;
}

constexpr sqlite3_io_methods kMethods{
    .iVersion = 2,
    .xClose = close,
    .xRead = read,
    .xWrite = write,
    .xTruncate = truncate,
    .xSync = sync,
    .xFileSize = fileSize,
    .xLock = lock,
    .xUnlock = lock,
    .xCheckReservedLock = checkReservedLock,
    .xFileControl = fileControl,
    .xSectorSize = sectorSize,
    .xDeviceCharacteristics = deviceCharacteristics,
    .xShmMap = mapIndex,
    .xShmLock = lockIndex,
    .xShmBarrier = indexBarrier,
    .xShmUnmap = unmapIndex,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

}  // namespace

struct LookOnly::Files {
  sqlite3_vfs vfs{};
  std::string name;
  sqlite3_vfs* system = nullptr;
  /// What SQLite has opened or made, by name, so that it finds what it wrote when it opens a file again.
  Known known;
  std::set<std::string> deleted;

  static Files& of(sqlite3_vfs* vfs) { return *static_cast<Files*>(vfs->pAppData); }

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* givenFlags) {
    Files& files = of(vfs);
    file->pMethods = nullptr;
    std::shared_ptr<Content> content;
    if (name) {
      if (const auto found = files.known.find(name); found != files.known.end()) content = found->second;
    }
    if (!content && name && !files.deleted.contains(name)) {
      const int descriptor = ::open(name, O_RDONLY | O_CLOEXEC);
      struct stat status {};
      if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(descriptor);
        return SQLITE_CANTOPEN;
      }
      if (descriptor >= 0) content = std::make_shared<Content>(descriptor, status.st_size);
      if (descriptor < 0 && errno != ENOENT) return SQLITE_CANTOPEN;
    }
    if (!content) {
      if ((flags & SQLITE_OPEN_CREATE) == 0) return SQLITE_CANTOPEN;
      content = std::make_shared<Content>();
    }
    if (name) {
      files.known[name] = content;
      files.deleted.erase(name);
    }
    const bool isGoneOnClose = name && (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
    reinterpret_cast<Handle*>(file)->opened = new Opened{.content = std::move(content),
                                                         .name = name ? name : "",
                                                         .known = isGoneOnClose ? &files.known : nullptr,
                                                         .index = {}};
    file->pMethods = &kMethods;
    if (givenFlags) *givenFlags = flags;
    return SQLITE_OK;
  }

  static int remove(sqlite3_vfs* vfs, const char* name, int) {
    Files& files = of(vfs);
    files.known.erase(name);
    files.deleted.insert(name);
    return SQLITE_OK;
  }

  // As the system's own: an empty file counts as none.
  static int access(sqlite3_vfs* vfs, const char* name, int, int* found) {
    Files& files = of(vfs);
    if (const auto kept = files.known.find(name); kept != files.known.end()) {
      *found = kept->second->size > 0 ? 1 : 0;
    } else if (files.deleted.contains(name)) {
      *found = 0;
    } else {
      struct stat status {};
      *found = ::stat(name, &status) == 0 && (!S_ISREG(status.st_mode) || status.st_size > 0) ? 1 : 0;
    }
    return SQLITE_OK;
  }

  static int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* into) {
    sqlite3_vfs* system = of(vfs).system;
    return system->xFullPathname(system, name, size, into);
  }
  static int randomness(sqlite3_vfs* vfs, int size, char* into) {
    sqlite3_vfs* system = of(vfs).system;
    return system->xRandomness(system, size, into);
  }
  static int sleep(sqlite3_vfs* vfs, int microseconds) {
    sqlite3_vfs* system = of(vfs).system;
    return system->xSleep(system, microseconds);
  }
  static int currentTime(sqlite3_vfs* vfs, double* now) {
    sqlite3_vfs* system = of(vfs).system;
    return system->xCurrentTime(system, now);
  }
  static int lastError(sqlite3_vfs* vfs, int size, char* into) {
    sqlite3_vfs* system = of(vfs).system;
    return system->xGetLastError ? system->xGetLastError(system, size, into) : 0;
  }
  static int currentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    sqlite3_vfs* system = of(vfs).system;
    return system->xCurrentTimeInt64(system, now);
  }
};

LookOnly::LookOnly() : files_(std::make_unique<Files>()) {
  sqlite3_initialize();
  Files& files = *files_;
  files.system = sqlite3_vfs_find(nullptr);
  if (!files.system) throw std::runtime_error("SQLite has no file system");
  files.name = fmt::format("look-only-{}", static_cast<const void*>(&files));
  files.vfs = {
      .iVersion = 2,
      .szOsFile = sizeof(Handle),
      .mxPathname = files.system->mxPathname,
      .pNext = nullptr,
      .zName = files.name.c_str(),
      .pAppData = &files,
      .xOpen = Files::open,
      .xDelete = Files::remove,
      .xAccess = Files::access,
      .xFullPathname = Files::fullPathname,
      .xDlOpen = nullptr,
      .xDlError = nullptr,
      .xDlSym = nullptr,
      .xDlClose = nullptr,
      .xRandomness = Files::randomness,
      .xSleep = Files::sleep,
      .xCurrentTime = Files::currentTime,
      .xGetLastError = Files::lastError,
      .xCurrentTimeInt64 = Files::currentTimeInt64,
      .xSetSystemCall = nullptr,
      .xGetSystemCall = nullptr,
      .xNextSystemCall = nullptr,
  };
  if (sqlite3_vfs_register(&files.vfs, 0) != SQLITE_OK)
    throw std::runtime_error("SQLite takes no file system");
}

LookOnly::~LookOnly() {
  sqlite3_vfs_unregister(&files_->vfs);
}

const char* LookOnly::name() const {
  return files_->name.c_str();
}

}  // namespace server
