// The keys that a map may have, each with the reader that checks its value and gives the baked form.
#pragma once

#include <string_view>
#include <vector>

#include "bake/Catalog.h"

namespace bake {

struct Field {
  std::string_view key;
  Value (*read)(const Value& source, const Catalog& catalog);
};
using Fields = std::vector<Field>;

Fields operator+(Fields first, const Fields& second);
std::vector<std::string_view> keysOf(const Fields& fields);

// Throws at an unknown key or a bad value. A key whose value is null is left out.
Value::Map readFields(const Value& source, const Fields& fields, const Catalog& catalog);

namespace field {

Value text(const Value& source, const Catalog&);
Value truth(const Value& source, const Catalog&);
Value integer(const Value& source, const Catalog&);
Value number(const Value& source, const Catalog&);
// 0 to 255.
Value level(const Value& source, const Catalog&);
// [x, y], or one number for both.
Value pair(const Value& source, const Catalog&);
// A list of levels, or "#rrggbb"; `rgba` also takes a fourth level.
Value rgb(const Value& source, const Catalog&);
Value rgba(const Value& source, const Catalog&);
Value picture(const Value& source, const Catalog& catalog);

Value numberList(const Value& source, size_t count);

template <size_t Count>
Value numbers(const Value& source, const Catalog&) {
  return numberList(source, Count);
}

}  // namespace field
}  // namespace bake
