/*
 * Keeps one lasting copy of each file name, and gathers faults in an ordered set from which the
 * report is made. The methods here that touch the set hold the mutex while they do, so one thread
 * may add faults while another reads them.
 */
#include "bake/core/Error.h"

#include <algorithm>

#include <fmt/core.h>

namespace bake {

std::string Where::describe() const {
  return line > 0 ? fmt::format("{}:{}", file, line) : std::string(file);
}

std::string_view internFileName(const std::string& name) {
  static std::mutex mutex;
  static std::set<std::string> names;
  const std::lock_guard lock(mutex);
  // Elements of a std::set stay where they are when others are inserted, so the view remains
  // valid. A name given before yields the copy made then.
  return *names.insert(name).first;
}

void Errors::add(Where where, const std::string& message) {
  const std::lock_guard lock(mutex_);
  // The set drops a fault noted twice. It sorts by place and then by message, which puts alike
  // faults side by side for lines().
  faults_.emplace(where, message);
}

bool Errors::any() const {
  const std::lock_guard lock(mutex_);
  return !faults_.empty();
}

std::vector<std::tuple<Where, std::string>> Errors::faults() const {
  const std::lock_guard lock(mutex_);
  return {faults_.begin(), faults_.end()};
}

// Faults of one place that differ only in their last word, as a repeat's names do, are told in one line.
std::vector<std::string> Errors::lines() const {
  const std::lock_guard lock(mutex_);
  const auto head = [](const std::string& message) {
    // "unknown name 'a1'" is cut to "unknown name"; a message without a space is kept whole.
    return std::string_view(message).substr(0, message.rfind(' '));
  };
  std::vector<std::string> lines;
  for (auto fault = faults_.begin(); fault != faults_.end();) {
    const auto& where = std::get<0>(*fault);
    const auto& message = std::get<1>(*fault);
    // Finds the end of the run of alike faults. For a run of three, the first is written out and
    // `more` is 2.
    const auto alike = std::find_if(std::next(fault), faults_.end(), [&](const auto& other) {
      return std::get<0>(other) != where || head(std::get<1>(other)) != head(message);
    });
    const auto more = std::distance(fault, alike) - 1;
    lines.push_back(where.describe() + ": " + message +
                    (more > 0 ? fmt::format(" (and {} more like it at this line)", more) : ""));
    fault = alike;
  }
  return lines;
}

}  // namespace bake
