/*
 * Turns a value into one line of JSON, walking lists and maps recursively and keeping the members
 * in their written order.
 */
#include "bake/Json.h"

#include <cmath>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bake {
namespace {

using Json = nlohmann::ordered_json;

Json convertNumber(double number) {
  constexpr double kLargestInteger = 9e18;
  // So 3.0 is written as 3, while 2.5 stays as it is. The limit lies just below the largest
  // `int64_t`, which keeps the cast defined.
  if (number == std::floor(number) && std::abs(number) < kLargestInteger) return int64_t(number);
  return number;
}

Json convert(const Value& value) {
  if (value.isNull()) return nullptr;
  if (value.isBool()) return value.boolean();
  if (value.isNumber()) return convertNumber(value.number());
  if (value.isText()) return value.text();
  Json json = value.isList() ? Json::array() : Json::object();
  if (value.isList()) {
    for (const Value& item : value.items()) json.push_back(convert(item));
    return json;
  }
  for (const auto& [key, member] : value.entries()) {
    // `emplace` refuses a key that is already there, so the error falls on the second one.
    if (!json.emplace(key.text(), convert(member)).second)
      key.fail(fmt::format("'{}' is written twice", key.text()));
  }
  return json;
}

}  // namespace

std::string toJson(const Value& value) {
  return convert(value).dump() + "\n";
}

}  // namespace bake
