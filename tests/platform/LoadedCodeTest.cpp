#include <cstring>
#include <fstream>

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/ScratchFolder.h"
#include "platform/system/LoadedCode.h"

namespace platform {
namespace {

constexpr std::size_t kLength = std::size_t{16} << 12;

/// What the kernel says is resident of the mapping that starts at `start`.
std::size_t residentAt(const void* start) {
  std::ifstream smaps("/proc/self/smaps");
  const std::string heading = fmt::format("{:x}-", reinterpret_cast<std::uintptr_t>(start));
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    if (line.find('-') != std::string::npos && line.find(' ') > line.find('-')) {
      inside = line.starts_with(heading);
    } else if (inside && line.starts_with("Rss:")) {
      return std::stoul(line.substr(4)) << 10;
    }
  }
  ADD_FAILURE() << "nothing is mapped at " << start;
  return 0;
}

struct Mapped {
  Mapped(const std::string& file, int protection) : descriptor(::open(file.c_str(), O_RDONLY)) {
    bytes = static_cast<char*>(::mmap(nullptr, kLength, protection, MAP_PRIVATE, descriptor, 0));
    EXPECT_NE(bytes, MAP_FAILED) << file;
    for (std::size_t at = 0; at < kLength; at += 4096) sum = sum + bytes[at];
  }
  ~Mapped() {
    ::munmap(bytes, kLength);
    ::close(descriptor);
  }
  Mapped(const Mapped&) = delete;
  Mapped& operator=(const Mapped&) = delete;

  int descriptor;
  char* bytes = nullptr;
  volatile int sum = 0;
};

// Three mappings besides the process's own: a library's file as it stands, the same file written to and
// then closed to writing as a library's data is once relocated, and a file that is no library.
TEST(LoadedCode, GivesBackOnlyTheLibrariesPagesThatTheirFilesHoldAsTheyAre) {
  Dl_info library{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&SDL_GetVersion), &library), 0);
  const ScratchFolder folder;
  const auto data = folder.write("data", std::string(kLength, 'd'));

  const Mapped asItIs(library.dli_fname, PROT_READ);
  const Mapped written(library.dli_fname, PROT_READ | PROT_WRITE);
  std::memset(written.bytes, 'w', kLength);
  ASSERT_EQ(::mprotect(written.bytes, kLength, PROT_READ), 0);
  const Mapped other(data, PROT_READ);

  const LoadedCode everything = LoadedCode::mappedNow().since({});
  ASSERT_EQ(residentAt(asItIs.bytes), kLength);
  const std::size_t before = everything.residentBytes();
  everything.giveBackPages();

  EXPECT_EQ(residentAt(asItIs.bytes), 0);
  EXPECT_EQ(residentAt(written.bytes), kLength);
  EXPECT_EQ(residentAt(other.bytes), kLength);
  EXPECT_LT(everything.residentBytes(), before);
  // What was given back reads as before, and what was written is all there.
  EXPECT_EQ(std::string_view(asItIs.bytes, 4), "\177ELF");
  EXPECT_EQ(std::string_view(written.bytes, kLength), std::string(kLength, 'w'));
  EXPECT_EQ(std::string_view(other.bytes, kLength), std::string(kLength, 'd'));
}

}  // namespace
}  // namespace platform
