#include "bake/core/Hash.h"

#include <array>

#include <fmt/format.h>
#include <openssl/sha.h>

namespace bake {
namespace {

// Whether a text is meant as a formula shows only when it is used, so one that can be worked out counts both
// ways.
Value resultOf(const Value& text) {
  try {
    return text.isBound() ? text.computed() : Value();
  } catch (const Error&) {
    return {};
  }
}

}  // namespace

std::string sha256(std::string_view bytes) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

Hash& Hash::add(std::string_view bytes) {
  gathered_.append(std::to_string(bytes.size())).append(":").append(bytes);
  return *this;
}

Hash& Hash::addValue(const Value& value) {
  gathered_ += char('a' + int(value.kind()));
  if (value.isList()) {
    for (const Value& item : value.items()) addValue(item);
  } else if (value.isMap()) {
    for (const Value::Entry& entry : value.entries()) addValue(entry.key).addValue(entry.value);
  } else if (value) {
    add(value.text());
    if (value.isText()) addValue(resultOf(value));
  }
  gathered_ += ';';
  return *this;
}

}  // namespace bake
