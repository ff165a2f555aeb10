#include "platform/system/Heap.h"

#include <malloc.h>

namespace platform {
namespace {

/// Decoded pictures and the driver's textures are far larger than this, and everything else far smaller.
constexpr int kOwnMappingFrom = 256 << 10;

}  // namespace

void prepareHeap() {
  mallopt(M_ARENA_MAX, 1);
  // A fixed threshold: left to itself the allocator raises it to the largest block freed so far, after
  // which pictures come from the heap and leave it too scattered to shrink.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
}

void returnFreeMemory() {
  malloc_trim(0);
}

}  // namespace platform
