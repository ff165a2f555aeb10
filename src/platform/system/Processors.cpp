#include "platform/system/Processors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <sched.h>

#include "platform/system/Environment.h"

namespace platform {
namespace {

/// At the design's size, four of Mesa's threads draw a frame within a few milliseconds, and each thread more
/// takes a share of every frame that costs more to wake and feed than it saves: in a 960 × 540 window the
/// lobby took 1.2 cores with 4 threads, 1.4 with 8 and 2.0 with 15. Four times the pixels need twice the
/// threads: at 1920 × 1080 it drew 5 frames a second with 4 threads, and 28 with 8 or 15 alike.
constexpr double kThreadsAtTheDesignsSize = 4;
constexpr double kDesignsPixels = 960.0 * 540.0;

std::optional<long long> numberIn(std::string_view text) {
  long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end == text.data()) return std::nullopt;
  return number;
}

std::string firstLineOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string_view> fieldsOf(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (std::size_t at = 0; at <= line.size();) {
    const auto end = std::min(line.find(separator, at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return fields;
}

/// A path of the mount table, whose blanks, tabs, newlines and backslashes are written as octal escapes.
std::string unescaped(std::string_view path) {
  std::string plain;
  for (std::size_t k = 0; k < path.size(); ++k) {
    if (path[k] == '\\' && k + 3 < path.size()) {
      const std::string_view digits = path.substr(k + 1, 3);
      int code = 0;
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, 8);
      if (error == std::errc{} && end == digits.data() + digits.size()) {
        plain += static_cast<char>(code);
        k += 3;
        continue;
      }
    }
    plain += path[k];
  }
  return plain;
}

/// Where a hierarchy of control groups is mounted, and which of its groups is mounted there.
struct Mount {
  std::filesystem::path root;
  std::filesystem::path point;
};

/// The mount of the unified hierarchy (`controller` empty), or of the cgroup 1 hierarchy that holds
/// `controller`, from the lines of /proc/self/mountinfo.
std::optional<Mount> mountOf(std::string_view mounts, std::string_view controller) {
  for (const std::string_view line : fieldsOf(mounts, '\n')) {
    // "ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER-OPTIONS"
    const auto fields = fieldsOf(line, ' ');
    const auto dash = std::ranges::find(fields, "-");
    if (fields.size() < 5 || fields.end() - dash < 4) continue;
    const std::string_view type = dash[1];
    const bool fits = controller.empty()
                          ? type == "cgroup2"
                          : type == "cgroup" && std::ranges::count(fieldsOf(dash[3], ','), controller);
    if (fits) return Mount{unescaped(fields[3]), unescaped(fields[4])};
  }
  return std::nullopt;
}

}  // namespace

std::optional<unsigned> quotaOfTheControlGroups(std::string_view groups, std::string_view mounts,
                                                const std::filesystem::path& top) {
  std::optional<unsigned> least;
  const auto keep = [&least](std::optional<unsigned> quota) {
    if (quota) least = std::min(least.value_or(*quota), *quota);
  };
  for (const std::string_view line : fieldsOf(groups, '\n')) {
    // "0::/path" for cgroup 2, "N:cpu,cpuacct:/path" for cgroup 1.
    const auto first = line.find(':');
    const auto second = line.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) continue;
    const auto controllers = fieldsOf(line.substr(first + 1, second - first - 1), ',');
    const bool unified = controllers.size() == 1 && controllers[0].empty();
    if (!unified && !std::ranges::count(controllers, "cpu")) continue;
    const auto mount = mountOf(mounts, unified ? "" : "cpu");
    if (!mount) continue;
    // Only the mounted group and those within it can be seen; a group outside it is the mounted one as seen
    // from a namespace of its own.
    std::filesystem::path group =
        std::filesystem::path(line.substr(second + 1)).lexically_relative(mount->root);
    if (group.empty() || *group.begin() == "..") group = ".";
    for (;; group = group.parent_path()) {
      const std::filesystem::path folder = top / mount->point.relative_path() / group;
      if (unified) {
        keep(processorsOfQuota(firstLineOf(folder / "cpu.max")));
      } else {
        const auto quota = numberIn(firstLineOf(folder / "cpu.cfs_quota_us"));
        const auto period = numberIn(firstLineOf(folder / "cpu.cfs_period_us"));
        if (quota && period) keep(processorsOfQuota(*quota, *period));
      }
      if (group == "." || group.empty()) break;
    }
  }
  return least;
}

std::optional<unsigned> processorsOfQuota(long long quota, long long period) {
  if (quota <= 0 || period <= 0) return std::nullopt;
  return static_cast<unsigned>(std::max<long long>((quota + period - 1) / period, 1));
}

std::optional<unsigned> processorsOfQuota(std::string_view cpuMax) {
  const auto space = cpuMax.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto quota = numberIn(cpuMax.substr(0, space));
  const auto period = numberIn(cpuMax.substr(space + 1));
  if (!quota || !period) return std::nullopt;
  return processorsOfQuota(*quota, *period);
}

unsigned usableProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  unsigned processors = 1;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
    processors = std::max(static_cast<unsigned>(CPU_COUNT(&allowed)), 1u);
  if (const auto quota =
          quotaOfTheControlGroups(fileText("/proc/self/cgroup"), fileText("/proc/self/mountinfo")))
    processors = std::min(processors, *quota);
  return processors;
}

std::optional<unsigned> rasteriserThreads(unsigned processors, long long pixels, const char* setting) {
  if (setting && *setting) return std::nullopt;
  const auto forThePixels = std::lround(
      kThreadsAtTheDesignsSize * std::sqrt(static_cast<double>(std::max(pixels, 1LL)) / kDesignsPixels));
  return static_cast<unsigned>(std::clamp<long>(forThePixels, 1, std::max(processors, 1u)));
}

void chooseRasteriserThreads(long long canvasPixels) {
  if (const auto threads = rasteriserThreads(usableProcessors(), canvasPixels, std::getenv("LP_NUM_THREADS")))
    setForTheGameAlone("LP_NUM_THREADS", std::to_string(*threads));
}

unsigned rasteriserThreadsInUse() {
  const unsigned processors = usableProcessors();
  const char* setting = std::getenv("LP_NUM_THREADS");
  const auto threads = numberIn(setting ? setting : "");
  if (!threads || *threads < 0) return processors;
  // With none of its own, the rasteriser draws on the thread that asks.
  return static_cast<unsigned>(std::clamp<long long>(*threads, 1, processors));
}

}  // namespace platform
