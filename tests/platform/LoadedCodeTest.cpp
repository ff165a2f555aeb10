#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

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

/// What the kernel says is resident of the mapping that holds `address`.
std::size_t residentAt(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &start, &end) == 2) {
      inside = start <= at && at < end;
    } else if (inside && line.starts_with("Rss:")) {
      return std::stoul(line.substr(4)) << 10;
    }
  }
  ADD_FAILURE() << "nothing is mapped at " << address;
  return 0;
}

struct Mapped {
  Mapped(const std::string& file, int protection) : descriptor(::open(file.c_str(), O_RDONLY)) {
    void* mapped = ::mmap(nullptr, kLength, protection, MAP_PRIVATE, descriptor, 0);
    if (mapped == MAP_FAILED) throw std::runtime_error("cannot map " + file);
    bytes = static_cast<char*>(mapped);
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

// Besides a library as it was loaded, with a byte written to its headers as relocations write to its data,
// three more mappings: its file as it stands, the file written to and then closed to writing, and a file that
// is no library. Only the pages that the loader mapped of the library, and that hold no private copy, go.
TEST(LoadedCode, GivesBackOnlyTheLoadedLibrariesPagesThatTheirFilesHoldAsTheyAre) {
  Dl_info library{};
  auto* const code = reinterpret_cast<void*>(&SDL_GetVersion);
  ASSERT_NE(dladdr(code, &library), 0);
  const ScratchFolder folder;
  const auto data = folder.write("data", std::string(kLength, 'd'));

  const Mapped asItIs(library.dli_fname, PROT_READ);
  const Mapped written(library.dli_fname, PROT_READ | PROT_WRITE);
  std::memset(written.bytes, 'w', kLength);
  ASSERT_EQ(::mprotect(written.bytes, kLength, PROT_READ), 0);
  const Mapped other(data, PROT_READ);

  auto* const headers = static_cast<char*>(library.dli_fbase);
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  ASSERT_EQ(::mprotect(headers, page, PROT_READ | PROT_WRITE), 0);
  headers[15] = 'x';  // Unused padding of the file's identification.
  ASSERT_EQ(::mprotect(headers, page, PROT_READ), 0);

  SDL_version version{};
  SDL_GetVersion(&version);
  const LoadedCode everything = LoadedCode::mappedNow().since({});
  const std::size_t before = everything.residentBytes();
  const std::size_t loaded = residentAt(code);
  ASSERT_GT(loaded, 0u);
  everything.giveBackPages();

  EXPECT_LT(residentAt(code), loaded);
  EXPECT_LT(everything.residentBytes(), before);
  EXPECT_EQ(residentAt(asItIs.bytes), kLength);
  EXPECT_EQ(residentAt(written.bytes), kLength);
  EXPECT_EQ(residentAt(other.bytes), kLength);
  // What was given back works as before, and what was written is all there.
  SDL_version again{};
  SDL_GetVersion(&again);
  EXPECT_EQ(again.major, version.major);
  EXPECT_EQ(std::string_view(asItIs.bytes, 4), "\177ELF");
  EXPECT_EQ(headers[15], 'x');
  EXPECT_EQ(std::string_view(written.bytes, kLength), std::string(kLength, 'w'));
  EXPECT_EQ(std::string_view(other.bytes, kLength), std::string(kLength, 'd'));
}

}  // namespace
}  // namespace platform
