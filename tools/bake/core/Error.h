// Faults in the sources, each naming its file and line.
#pragma once

#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace bake {

struct Where {
  std::string_view file;  // from `internFileName`, or a literal
  int line = 0;

  std::string describe() const;
  auto operator<=>(const Where&) const = default;
};

// A copy of the name that lasts for the whole run, so that every value can point to it.
std::string_view internFileName(const std::string& name);

class Error : public std::runtime_error {
public:
  Error(Where where, const std::string& message) : std::runtime_error(message), where(where) {}

  Where where;
};

// A fault of a recipe that another is painted from, which stays at its own line however deep it is found:
// what paints from it is not at fault.
class SourceError : public Error {
public:
  using Error::Error;
};

// Collects the faults of a bake, from any thread, so that all of them are reported together.
class Errors {
public:
  void add(Where where, const std::string& message);

  // Runs `step` and notes what it throws; a fault with no place of its own is put down to `where`.
  template <class Step>
  bool attempt(Where where, Step&& step) {
    try {
      step();
      return true;
    } catch (const Error& error) {
      add(error.where.file.empty() ? where : error.where, error.what());
    } catch (const std::exception& error) {
      add(where, error.what());
    }
    return false;
  }

  bool any() const;
  // Each fault as it was noted, in order of place.
  std::vector<std::tuple<Where, std::string>> faults() const;
  // "file:line: message", in order of place.
  std::vector<std::string> lines() const;

private:
  mutable std::mutex mutex_;
  std::set<std::tuple<Where, std::string>> faults_;
};

}  // namespace bake
