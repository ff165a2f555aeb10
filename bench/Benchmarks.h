// The families of benchmarks. Each is registered at run time, since the baked resources decide its members.
#pragma once

#include <filesystem>

namespace bench {

/// return/THEME: ten million spins of each slot machine.
void registerReturnBenchmarks(const std::filesystem::path& resFolder);

}  // namespace bench
