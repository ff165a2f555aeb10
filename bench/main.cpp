// spinhall-bench: the benchmarks, run on the baked resources beside the program's folder.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "Benchmarks.h"
#include "engine/core/Geometry.h"
#include "platform/system/Folders.h"
#include "platform/system/Heap.h"
#include "platform/system/Processors.h"

// Lets the benchmark library take its own flags out of the arguments, readies the heap and the
// rasteriser's threads, then registers the groups of benchmarks and runs those that the flags
// select. A standard exception thrown on the way is printed to stderr and ends in a failing exit.
int main(int argc, char** argv) try {
  benchmark::Initialize(&argc, argv);
  // This comes before the check for unrecognised arguments, which would otherwise take --version
  // for a mistake.
  if (argc > 1 && std::string_view(argv[1]) == "--version") {
    fmt::print("spinhall-bench {}\n", SPINHALL_VERSION);
    return EXIT_SUCCESS;
  }
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;

  platform::prepareHeap();
  // The frames are drawn at the design's size.
  platform::chooseRasteriserThreads(
      static_cast<long long>(engine::kDesignSize.width * engine::kDesignSize.height));
  const auto resFolder = platform::installedResources();
  bench::registerStartBenchmark(resFolder.parent_path() / "bin" / "spinhall");
  bench::registerScreenBenchmarks(resFolder);
  bench::registerFrameBenchmarks(resFolder);
  bench::registerJoinBenchmark();
  bench::registerUpdateBenchmarks(resFolder);
  bench::registerLargestUpdateBenchmark(resFolder);
  bench::registerReturnBenchmarks(resFolder);
  bench::registerDatabaseBenchmarks(resFolder);
  const auto benchmarksRun = benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The count is of the benchmarks that matched, so a filter that matches none fails instead of
  // passing unnoticed.
  return benchmarksRun > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
  fmt::print(stderr, "spinhall-bench: {}\n", error.what());
  return EXIT_FAILURE;
}
