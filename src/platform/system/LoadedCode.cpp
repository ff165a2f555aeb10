#include "platform/system/LoadedCode.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {
namespace {

using Mapping = LoadedCode::Mapping;

std::optional<std::uintptr_t> hexadecimal(std::string_view text) {
  std::uintptr_t value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (fault != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// A line such as "7f12a000-7f12c000 r-xp 00000000 fe:00 1234   /usr/lib/libfoo.so". The file's name may
/// hold spaces; everything after the five fields and the spaces that follow them is the name.
std::optional<Mapping> parseHeading(std::string_view line) {
  const auto field = [&line]() -> std::string_view {
    const auto from = line.find_first_not_of(' ');
    if (from == std::string_view::npos) return {};
    line.remove_prefix(from);
    const auto to = std::min(line.find(' '), line.size());
    const std::string_view found = line.substr(0, to);
    line.remove_prefix(to);
    return found;
  };
  const std::string_view range = field();
  const std::string_view permissions = field();
  const std::string_view offset = field();
  const std::string_view device = field();
  const std::string_view inode = field();
  const auto dash = range.find('-');
  if (dash == std::string_view::npos || permissions.size() != 4 || offset.empty() ||
      device.find(':') == std::string_view::npos || inode.empty()) {
    return std::nullopt;
  }
  const auto start = hexadecimal(range.substr(0, dash));
  const auto end = hexadecimal(range.substr(dash + 1));
  if (!start || !end) return std::nullopt;
  Mapping mapping{*start, *end, std::string(permissions), {}};
  const auto name = line.find_first_not_of(' ');
  // Only files, with an inode of their own: not "[heap]", "[stack]" or memory without a name.
  if (inode != "0" && name != std::string_view::npos && line[name] == '/') mapping.file = line.substr(name);
  return mapping;
}

/// Such as "Rss:    1234 kB".
std::optional<std::size_t> numberAfter(std::string_view line, std::string_view key) {
  if (!line.starts_with(key)) return std::nullopt;
  line.remove_prefix(key.size());
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  std::size_t value = 0;
  if (std::from_chars(line.data(), line.data() + line.size(), value).ec != std::errc{}) return std::nullopt;
  return value;
}

/// A private mapping of a file that the process may not write to.
bool isReadOnlyFile(const Mapping& mapping) {
  return !mapping.file.empty() && mapping.permissions[1] == '-' && mapping.permissions[3] == 'p';
}

/// "maps" is quick to read; "smaps" walks every page, some milliseconds for the game, and tells for each
/// mapping what is resident and whether any of it is a private copy of the file's pages.
struct Described {
  Mapping mapping;
  std::size_t residentKiB = 0;  ///< "Rss"
  /// "Anonymous" and "Swap": pages written to since they were read from the file, in memory or swapped out.
  std::optional<std::size_t> copiedKiB;
  std::optional<std::size_t> swappedKiB;

  bool holdsNoCopy() const { return copiedKiB == 0 && swappedKiB == 0; }
};

void forEachMapping(const char* table, const std::function<void(const Described&)>& visit) {
  std::ifstream lines(table);
  std::optional<Described> current;
  for (std::string line; std::getline(lines, line);) {
    if (auto heading = parseHeading(line)) {
      if (current) visit(*current);
      current = Described{std::move(*heading)};
    } else if (current) {
      if (const auto rss = numberAfter(line, "Rss:")) current->residentKiB = *rss;
      if (const auto copies = numberAfter(line, "Anonymous:")) current->copiedKiB = copies;
      if (const auto swapped = numberAfter(line, "Swap:")) current->swappedKiB = swapped;
    }
  }
  if (current) visit(*current);
}

struct Range {
  std::uintptr_t start;
  std::uintptr_t end;
};

/// Where the loader has mapped the segments of the libraries that are neither writable nor relocated.
std::vector<Range> readOnlySegments() {
  std::vector<Range> segments;
  dl_iterate_phdr(
      [](dl_phdr_info* library, std::size_t, void* found) {
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        for (int k = 0; k < library->dlpi_phnum; ++k) {
          const ElfW(Phdr)& segment = library->dlpi_phdr[k];
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
          const std::uintptr_t start = library->dlpi_addr + segment.p_vaddr;
          static_cast<std::vector<Range>*>(found)->push_back(
              {start / page * page, (start + segment.p_memsz + page - 1) / page * page});
        }
        return 0;
      },
      &segments);
  return segments;
}

/// Pages that a debugger has written to, such as its breakpoints, must stay.
bool isTraced() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("TracerPid:")) return numberAfter(line, "TracerPid:").value_or(0) != 0;
  }
  return false;
}

}  // namespace

LoadedCode LoadedCode::mappedNow() {
  LoadedCode code;
  forEachMapping("/proc/self/maps", [&code](const Described& described) {
    if (!described.mapping.file.empty()) code.files_.insert(described.mapping.file);
  });
  return code;
}

LoadedCode LoadedCode::since(const LoadedCode& before) const {
  LoadedCode fresh;
  std::ranges::set_difference(files_, before.files_, std::inserter(fresh.files_, fresh.files_.end()));
  // Each library is held loaded for good, so that its place can never pass to other memory. Files mapped
  // otherwise, which their owners may unmap, are left alone, and so are devices, which are never code.
  std::set<std::string> code;
  forEachMapping("/proc/self/maps", [&](const Described& described) {
    const Mapping& mapping = described.mapping;
    if (mapping.permissions[2] == 'x' && fresh.files_.contains(mapping.file)) code.insert(mapping.file);
  });
  std::set<std::string> held;
  for (const std::string& file : code) {
    std::error_code unknown;
    if (!std::filesystem::is_regular_file(file, unknown)) continue;
    if (dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD) != nullptr) held.insert(file);
  }
  // Only what the loader itself has mapped of them: another mapping of the same file may be unmapped by its
  // owner, and its place taken by other memory.
  const std::vector<Range> segments = readOnlySegments();
  const auto isLoaded = [&segments](const Mapping& mapping) {
    return std::ranges::any_of(segments, [&mapping](const Range& segment) {
      return segment.start <= mapping.start && mapping.end <= segment.end;
    });
  };
  forEachMapping("/proc/self/smaps", [&](const Described& described) {
    const Mapping& mapping = described.mapping;
    if (isReadOnlyFile(mapping) && described.holdsNoCopy() && held.contains(mapping.file) &&
        isLoaded(mapping)) {
      fresh.unchanged_.push_back(mapping);
    }
  });
  return fresh;
}

std::size_t LoadedCode::residentBytes() const {
  std::size_t kib = 0;
  forEachMapping("/proc/self/smaps", [&](const Described& described) {
    const auto same = [&described](const Mapping& mapping) {
      return mapping.start == described.mapping.start && mapping.end == described.mapping.end;
    };
    if (std::ranges::any_of(unchanged_, same)) kib += described.residentKiB;
  });
  return kib << 10;
}

void LoadedCode::giveBackPages() const {
  if (unchanged_.empty() || isTraced()) return;
  for (const Mapping& mapping : unchanged_) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the address is the kernel's, of a mapping of ours.
    madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start, MADV_DONTNEED);
  }
}

}  // namespace platform
