#include "platform/system/Heap.h"

#include <malloc.h>

namespace platform {
namespace {

/// Decoded pictures and the driver's textures are far larger than this, and everything else far smaller.
constexpr int kOwnMappingFrom = 256 << 10;
/// Mesa's software rasteriser takes the memory for each frame that it draws in blocks of 64 KiB, some MiB in
/// all, and frees it when the frame is drawn. Keeping this much free lets the next frame take the same memory
/// again: a slot room at rest in a window makes 18 to 56 minor faults a second, where with 4 MiB kept it made
/// 15,000 to 35,000 in most runs, and with 2 MiB 16,000, the top of the heap given back and taken again at
/// nearly every frame. Kept free, it still counts as the process's own memory: with 8 MiB the peak read from
/// outside over the tour of the rooms was 2 MiB higher.
constexpr int kKeptFreeAtTheTop = 6 << 20;

}  // namespace

void prepareHeap() {
  mallopt(M_ARENA_MAX, 1);
  // A fixed threshold: left to itself the allocator raises it to the largest block freed so far, after
  // which pictures come from the heap and leave it too scattered to shrink.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
  // Left at its default (128 KiB), every free at the top of the heap that leaves more than that gives it
  // back, and the next frame takes it again: each page faults in anew, and each return interrupts every
  // core that runs one of the process's threads. The rest of what the heap holds free is given back when
  // pictures go.
  mallopt(M_TRIM_THRESHOLD, kKeptFreeAtTheTop);
}

void returnFreeMemory() {
  malloc_trim(0);
}

}  // namespace platform
