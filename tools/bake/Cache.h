// Results by the key of their inputs. Several bakes may use one cache at the same time.
#pragma once

#include <filesystem>
#include <functional>

#include "bake/core/Maker.h"

namespace bake {

class Cache {
public:
  explicit Cache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  bool has(const std::string& key) const;
  // What was stored under `key`, or else the result of `make`, which is then stored.
  Files fetch(const std::string& key, const std::function<Files()>& make) const;

private:
  std::filesystem::path pathOf(const std::string& key) const;

  std::filesystem::path folder_;
};

}  // namespace bake
