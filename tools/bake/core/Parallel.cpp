/*
 * Worker threads draw indexes from one shared counter until none are left, so slow items do not
 * hold up the rest.
 */
#include "bake/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace bake {

void inParallel(size_t count, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next = 0;
  // Destroying this vector joins the threads, so it must be declared after `next`, which they use.
  // hardware_concurrency may be 0.
  std::vector<std::jthread> workers(
      std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency())));
  for (std::jthread& worker : workers) {
    worker = std::jthread([&] {
      for (size_t index = next++; index < count; index = next++) work(index);
    });
  }
}

}  // namespace bake
