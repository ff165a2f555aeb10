// Gathers everything that a baked thing depends on into one key.
#pragma once

#include <string>
#include <string_view>

#include "bake/core/Value.h"

namespace bake {

// In hexadecimal.
std::string sha256(std::string_view bytes);

class Hash {
public:
  Hash& add(std::string_view bytes);
  // What the value means, wherever it was written.
  Hash& addValue(const Value& value);

  std::string key() const { return sha256(gathered_); }

private:
  std::string gathered_;
};

}  // namespace bake
