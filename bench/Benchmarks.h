// The families of benchmarks. Each is registered at run time, since the baked resources decide its members.
#pragma once

#include <filesystem>

namespace bench {

/// frame/SCENE, floor/SCENE and step/SCENE; calls/..., the most draw calls on each lobby page and theme.
void registerFrameBenchmarks(const std::filesystem::path& resFolder);
/// enter/SCREEN/first and enter/SCREEN/again; open/BOX; memory, over many changes of screen.
void registerScreenBenchmarks(const std::filesystem::path& resFolder);
/// start: from the start of the game's program to its first frame.
void registerStartBenchmark(const std::filesystem::path& program);
/// update/decoders and update/frame: the longest frame while an asset update with many pictures is checked,
/// on the decoders' threads or on the frame's.
void registerUpdateBenchmarks(const std::filesystem::path& resFolder);
/// update/largest: the memory that the largest update allowed takes while it is fetched and checked, and
/// keeps afterwards.
void registerLargestUpdateBenchmark(const std::filesystem::path& resFolder);
/// check/full and check/quick: the checks for damage that the server may make at start, on the database of
/// 10,000 players.
void registerDatabaseBenchmarks(const std::filesystem::path& resFolder);
/// join/N: making the areas to draw again of a frame with N small changes scattered over the screen.
void registerJoinBenchmark();
/// return/THEME: ten million spins of each slot machine.
void registerReturnBenchmarks(const std::filesystem::path& resFolder);

}  // namespace bench
