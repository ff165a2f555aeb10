// The source folder: its files are read once and shared, from any thread. Paths are like "art/palette.yaml".
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bake/core/Value.h"

namespace bake {

class Sources {
public:
  explicit Sources(std::filesystem::path root) : root_(std::move(root)) {}

  bool exists(const std::string& path) const;
  // The files at any depth under `folder` whose names end in `ending`, sorted.
  std::vector<std::string> list(const std::string& folder, std::string_view ending = "") const;

  // These throw an Error at `askedFrom` if there is no such file.
  const std::string& text(const std::string& path, Where askedFrom = {}) const;
  Value yaml(const std::string& path, Where askedFrom = {}) const;
  // A table, expanded, by any of its names: "res/gres/dat/level.yaml", "gres/dat/level".
  Value table(const std::string& name, Where askedFrom = {}) const;

private:
  template <class T, class Make>
  const T& remembered(std::map<std::string, T>& memory, const std::string& path, Make make) const;

  std::filesystem::path root_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, std::string> texts_;
  mutable std::map<std::string, Value> documents_;
  mutable std::map<std::string, Value> tables_;
};

}  // namespace bake
