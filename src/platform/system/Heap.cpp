#include "platform/system/Heap.h"

#include <cstdlib>
#include <limits>

#include <malloc.h>
#include <sys/mman.h>

#include "platform/system/Owned.h"

namespace platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
/// Only addresses: none of it is memory until it is used.
constexpr std::size_t kReserve = 128 * kHugePage;

}  // namespace

void prepareHeap() {
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  // The heap grows to hold this block, and keeps both the size and the advice when it is freed.
  const Owned<void, std::free> reserve(std::aligned_alloc(kHugePage, kReserve));
  if (reserve) madvise(reserve.get(), kReserve, MADV_HUGEPAGE);
}

}  // namespace platform
