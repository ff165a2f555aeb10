// Spreads independent work over the cores.
#pragma once

#include <cstddef>
#include <functional>

namespace bake {

// Calls `work` with every index below `count`, and returns when all are done. `work` must not throw.
void inParallel(size_t count, const std::function<void(size_t)>& work);

}  // namespace bake
