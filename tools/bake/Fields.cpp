/*
 * Turns the values of a source map into their baked form. readFields refuses unknown keys first,
 * then hands each value that is present to the reader of its Field, which checks it and fails at
 * the source's own position. Both colour readers go through levelsOf and differ only in how many
 * levels they take.
 */
#include "bake/Fields.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

namespace bake {
namespace {

constexpr double kFullLevel = 255;

// Formulas leave long tails, which would only fatten the baked files.
double tidy(double number) {
  constexpr double kSteps = 10'000;
  // Keeps four decimals: 0.333333 becomes 0.3333.
  return std::round(number * kSteps) / kSteps;
}

Value::List levelsOf(const Value& colour, const Catalog& catalog) {
  Value::List levels;
  if (colour.isText() && colour.text().starts_with('#')) {
    const std::string digits = colour.text().substr(1);
    // An empty list marks bad digits; rgb and rgba then refuse it by its length. The test also
    // keeps std::stoi from meeting text that it cannot parse.
    if (digits.size() % 2 != 0 || digits.find_first_not_of("0123456789abcdefABCDEF") != digits.npos)
      return {};
    for (size_t at = 0; at < digits.size(); at += 2) {
      // Two digits make one level: "#ff8000" gives 255, 128, 0.
      levels.push_back(double(std::stoi(digits.substr(at, 2), nullptr, 16)));
    }
    return levels;
  }
  const Value list = colour.computed();
  for (const Value& item : list.items()) levels.push_back(field::level(item, catalog));
  return levels;
}

}  // namespace

Fields operator+(Fields first, const Fields& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::vector<std::string_view> keysOf(const Fields& fields) {
  std::vector<std::string_view> keys;
  for (const Field& field : fields) keys.push_back(field.key);
  return keys;
}

Value::Map readFields(const Value& source, const Fields& fields, const Catalog& catalog) {
  source.checkKeys(keysOf(fields));
  Value::Map baked;
  for (const auto& [key, value] : source.entries()) {
    // The result is used without a test for the end, which relies on checkKeys having thrown at an
    // unknown key.
    const auto field = std::ranges::find(fields, std::string_view(key.text()), &Field::key);
    if (value) baked.push_back({key, field->read(value, catalog)});
  }
  return baked;
}

namespace field {

Value text(const Value& source, const Catalog&) {
  return source.text();
}

Value truth(const Value& source, const Catalog&) {
  return Value::ofBool(source.boolean());
}

Value integer(const Value& source, const Catalog&) {
  return double(source.integer());
}

Value number(const Value& source, const Catalog&) {
  return tidy(source.number());
}

Value level(const Value& source, const Catalog&) {
  const double level = std::round(source.number());
  // The range is tested after rounding, so 255.4 passes as 255 and 255.5 fails as 256.
  if (level < 0 || level > kFullLevel) source.fail(fmt::format("expected 0 to 255, found {}", level));
  return level;
}

Value pair(const Value& source, const Catalog&) {
  const Value value = source.computed();
  // A lone 0.5 becomes [0.5, 0.5].
  return value.isList() ? numberList(value, 2) : Value::List(2, tidy(value.number()));
}

Value rgb(const Value& source, const Catalog& catalog) {
  const Value::List levels = levelsOf(source, catalog);
  if (levels.size() != 3) source.fail("expected a colour: [r, g, b] or \"#rrggbb\"");
  return levels;
}

Value rgba(const Value& source, const Catalog& catalog) {
  Value::List levels = levelsOf(source, catalog);
  // Three levels mean a fully opaque colour: "#ff8000" gives [255, 128, 0, 255].
  if (levels.size() == 3) levels.push_back(kFullLevel);
  if (levels.size() != 4) source.fail("expected a colour: [r, g, b, a] or \"#rrggbbaa\"");
  return levels;
}

Value picture(const Value& source, const Catalog& catalog) {
  return catalog.picture(source);
}

Value numberList(const Value& source, size_t count) {
  Value::List list;
  for (const double number : source.numbers(count)) list.push_back(tidy(number));
  return list;
}

}  // namespace field
}  // namespace bake
