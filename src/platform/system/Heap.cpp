#include "platform/system/Heap.h"

#include <malloc.h>

namespace platform {

void prepareHeap() {
  mallopt(M_ARENA_MAX, 1);
}

void returnFreeMemory() {
  malloc_trim(0);
}

}  // namespace platform
