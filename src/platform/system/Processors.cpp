#include "platform/system/Processors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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

/// The least quota of the control groups that hold this process, from its own up to the root.
std::optional<unsigned> quotaOfTheControlGroups() {
  std::ifstream groups("/proc/self/cgroup");
  std::optional<unsigned> least;
  const auto keep = [&least](std::optional<unsigned> quota) {
    if (quota) least = std::min(least.value_or(*quota), *quota);
  };
  for (std::string line; std::getline(groups, line);) {
    // "0::/path" for cgroup 2, "N:cpu,cpuacct:/path" for cgroup 1.
    const auto first = line.find(':');
    const auto second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
    std::filesystem::path group = line.substr(second + 1);
    const bool unified = controllers.empty();
    const bool v1 = controllers == "cpu" || controllers.starts_with("cpu,") ||
                    controllers.find(",cpu,") != std::string_view::npos;
    if (!unified && !v1) continue;
    const std::filesystem::path root = unified ? "/sys/fs/cgroup" : "/sys/fs/cgroup/cpu,cpuacct";
    for (;; group = group.parent_path()) {
      const std::filesystem::path folder = root / group.relative_path();
      if (unified) {
        keep(processorsOfQuota(firstLineOf(folder / "cpu.max")));
      } else {
        const auto quota = numberIn(firstLineOf(folder / "cpu.cfs_quota_us"));
        const auto period = numberIn(firstLineOf(folder / "cpu.cfs_period_us"));
        if (quota && period) keep(processorsOfQuota(*quota, *period));
      }
      if (group == group.root_path() || group.empty()) break;
    }
  }
  return least;
}

}  // namespace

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
  if (const auto quota = quotaOfTheControlGroups()) processors = std::min(processors, *quota);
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

}  // namespace platform
