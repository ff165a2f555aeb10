#include "bake/core/Error.h"

#include <fmt/core.h>

namespace bake {

std::string Where::describe() const {
  return line > 0 ? fmt::format("{}:{}", file, line) : std::string(file);
}

std::string_view internFileName(const std::string& name) {
  static std::mutex mutex;
  static std::set<std::string> names;
  const std::lock_guard lock(mutex);
  return *names.insert(name).first;
}

void Errors::add(Where where, const std::string& message) {
  const std::lock_guard lock(mutex_);
  faults_.emplace(where, message);
}

bool Errors::any() const {
  const std::lock_guard lock(mutex_);
  return !faults_.empty();
}

std::vector<std::string> Errors::lines() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  for (const auto& [where, message] : faults_) lines.push_back(where.describe() + ": " + message);
  return lines;
}

}  // namespace bake
