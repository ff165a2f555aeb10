// How many of the machine's processors the game may use, and how many threads the software rasteriser draws
// with.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The processors that this process may run on: those that its affinity allows, fewer where its control
/// group's quota of processor time holds it to fewer. At least one.
unsigned usableProcessors();

/// The least quota of the control groups that hold this process, from its own up to the top one that is
/// mounted, in processors: as /proc/self/cgroup (`groups`) and /proc/self/mountinfo (`mounts`) tell, wherever
/// each hierarchy is mounted (`top` is where the file system's root is found). None where no group has one.
std::optional<unsigned> quotaOfTheControlGroups(std::string_view groups, std::string_view mounts,
                                                const std::filesystem::path& top = "/");

/// The processors that a control group's quota comes to, rounded up, from its `cpu.max` (cgroup 2: "QUOTA
/// PERIOD", or "max" for none), or from the quota and period of cgroup 1 (a quota of -1 for none).
std::optional<unsigned> processorsOfQuota(std::string_view cpuMax);
std::optional<unsigned> processorsOfQuota(long long quota, long long period);

/// How many threads Mesa's software rasteriser is to draw with on so many processors, for a canvas of up to
/// so many pixels; none where the player has set LP_NUM_THREADS (`setting`).
std::optional<unsigned> rasteriserThreads(unsigned processors, long long pixels, const char* setting);

/// Tells Mesa's software rasteriser how many threads to draw with, by the processors that the game may use
/// and the canvas's size in pixels, unless the player has said; a graphics card's driver does not look. Mesa
/// reads it once, when the first canvas is made, so it holds however the canvas changes later. Call it
/// before any thread is started.
void chooseRasteriserThreads(long long canvasPixels);

/// The threads that Mesa's software rasteriser draws with: as LP_NUM_THREADS says, where the player or
/// `chooseRasteriserThreads` has set it, and otherwise one for each processor; never more than the
/// processors that the game may use.
unsigned rasteriserThreadsInUse();

}  // namespace platform
