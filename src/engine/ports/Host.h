// The port to a phone's host activity, which is called by method name and answers through entry points.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Host {
public:
  using EntryCaller = std::function<void(std::string_view entryPoint, const std::string& argument)>;
  virtual ~Host() = default;

  /// The method's result, empty when it has none; nothing when the call failed.
  virtual std::optional<std::string> call(std::string_view method, const std::vector<std::string>& args) = 0;
  /// Lets time pass and delivers the answers that are due, in order.
  virtual void update(double seconds, const EntryCaller& callEntry) = 0;
};

}  // namespace engine
