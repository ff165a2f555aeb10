/*
 * Finds files under the root and remembers them at three levels: the text, the parsed document and
 * the expanded table. Each level asks the one below when it has nothing remembered, and all go
 * through `remembered`, which guards the three maps with one mutex.
 */
#include "bake/core/Sources.h"

#include <algorithm>

#include <fmt/core.h>

#include "bake/core/Disk.h"
#include "bake/core/Expand.h"
#include "bake/core/Yaml.h"

namespace bake {
namespace fs = std::filesystem;

// The lock is not held while making, so files are read side by side and one table may ask for another.
template <class T, class Make>
const T& Sources::remembered(std::map<std::string, T>& memory, const std::string& path, Make make) const {
  // Two threads may make the same thing at once; emplace keeps the first, and both get that one.
  // The reference stays valid because a std::map does not move its elements. If `make` throws,
  // nothing is remembered, and the next call tries again.
  std::unique_lock lock(mutex_);
  if (const auto found = memory.find(path); found != memory.end()) return found->second;
  lock.unlock();
  T made = make();
  lock.lock();
  return memory.emplace(path, std::move(made)).first->second;
}

bool Sources::exists(const std::string& path) const {
  return fs::is_regular_file(root_ / path);
}

std::vector<std::string> Sources::list(const std::string& folder, std::string_view ending) const {
  std::vector<std::string> paths;
  if (!fs::is_directory(root_ / folder)) return paths;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_ / folder)) {
    const std::string name = entry.path().filename();
    if (!entry.is_regular_file() || name.starts_with('.') || !name.ends_with(ending)) continue;
    paths.push_back(entry.path().lexically_relative(root_));
  }
  // Directories are iterated in no fixed order, and merging recipes relies on a stable one.
  std::ranges::sort(paths);
  return paths;
}

const std::string& Sources::text(const std::string& path, Where askedFrom) const {
  return remembered(texts_, path, [&] {
    auto bytes = readFile(root_ / path);
    if (!bytes) throw Error(askedFrom, fmt::format("there is no file {}", path));
    return std::move(*bytes);
  });
}

Value Sources::yaml(const std::string& path, Where askedFrom) const {
  return remembered(documents_, path, [&] { return parseYaml(text(path, askedFrom), path); });
}

Value Sources::table(const std::string& name, Where askedFrom) const {
  // "gres/dat/level" becomes "res/gres/dat/level.yaml", so all the names of a table share one
  // remembered copy.
  std::string path = name.starts_with("res/") || name.starts_with("art/") ? name : "res/" + name;
  if (!path.ends_with(".yaml")) path += ".yaml";
  return remembered(tables_, path, [&] {
    constexpr int kDeepest = 16;
    // A table is not remembered until it is finished, so one that asks for itself would recurse
    // for ever. Counting per thread suffices, as the nested calls run on the same thread.
    thread_local int depth = 0;
    // Declared before the increment so that the count also goes down again when the next line
    // throws.
    const std::shared_ptr<void> leave(nullptr, [](void*) { --depth; });
    if (++depth > kDeepest) throw Error(askedFrom, fmt::format("{} is made from itself", path));
    return expand(yaml(path, askedFrom), Scope(*this));
  });
}

}  // namespace bake
