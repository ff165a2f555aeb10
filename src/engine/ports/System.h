// The small ports to the machine: its clock, chance and its browser.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Clock {
public:
  virtual ~Clock() = default;
  virtual std::int64_t millisecondsSinceEpoch() const = 0;
};

class Random {
public:
  virtual ~Random() = default;
  virtual void seed(std::uint64_t value) = 0;
  /// A whole number from `low` to `high`, both included.
  virtual int between(int low, int high) = 0;
};

class Browser {
public:
  virtual ~Browser() = default;
  /// Opens an http or https address; anything else is refused.
  virtual void open(const std::string& url) = 0;
};

}  // namespace engine
