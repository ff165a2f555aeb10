/*
 * Implements values as shared, constant data: a copy shares the pointer, and whatever looks like a
 * change builds new data. Texts stay as written until a number, a truth or a list of numbers is
 * asked for; then `computed` evaluates them as formulas with the names they were bound to. Nothing
 * of the result is kept, so each such call evaluates again. Faults are thrown with the place of
 * the value they concern.
 */
#include "bake/core/Value.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "bake/core/Formula.h"
#include "bake/core/Spelling.h"

namespace bake {

// Defined here because a scope holds values and a bound text holds a scope, so the header can only
// declare Scope. `number` is also 1 or 0 for a truth, and `scope` is set only for a bound text.
struct Value::Data {
  Kind kind = Kind::Null;
  Where where;
  double number = 0;
  std::string text;  // of any scalar, so that 007 read as a text keeps its zeros
  List items;
  Map entries;
  std::optional<Scope> scope;
};

namespace {

std::string formatNumber(double number) {
  constexpr double kLargestExact = 9e15;
  // Whole numbers are written without a point, so 3.0 gives "3". The limit lies just under 2^53,
  // up to which a double holds every whole number. Ten digits hide rounding noise: 0.1 + 0.2 gives
  // "0.3".
  if (number == std::floor(number) && std::abs(number) < kLargestExact)
    return std::to_string(int64_t(number));
  return fmt::format("{:.10g}", number);
}

std::optional<double> readNumber(std::string_view text) {
  // from_chars would also accept "inf" and "nan", which are words here, so the first character
  // after any signs and points must be a digit.
  const size_t first = text.find_first_not_of("-.");
  if (first == text.npos || !std::isdigit(static_cast<unsigned char>(text[first]))) return std::nullopt;
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be used up: "12px" stays a text, and so does a number too large for a
  // double.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

bool contains(const std::vector<std::string_view>& words, std::string_view word) {
  return std::ranges::find(words, word) != words.end();
}

}  // namespace

Value::Value(Data data) : data_(std::make_shared<const Data>(std::move(data))) {}

Value::Value(double number, Where where)
    : Value(Data{.kind = Kind::Number, .where = where, .number = number, .text = formatNumber(number)}) {}

Value::Value(std::string text, Where where)
    : Value(Data{.kind = Kind::Text, .where = where, .text = std::move(text)}) {}

Value::Value(List items, Where where)
    : Value(Data{.kind = Kind::List, .where = where, .items = std::move(items)}) {}

Value::Value(Map entries, Where where)
    : Value(Data{.kind = Kind::Map, .where = where, .entries = std::move(entries)}) {}

Value Value::ofBool(bool truth, Where where) {
  return Value(
      Data{.kind = Kind::Bool, .where = where, .number = double(truth), .text = truth ? "true" : "false"});
}

Value Value::null(Where where) {
  return Value(Data{.where = where});
}

// Keeps the spelling beside the number: 007 has the number 7 and the text "007". The constructor
// from a string does no such guessing, so a quoted "7" remains a text.
Value Value::parse(std::string written, Where where) {
  if (written == "true" || written == "false") return ofBool(written == "true", where);
  const auto number = readNumber(written);
  if (!number) return Value(std::move(written), where);
  return Value(Data{.kind = Kind::Number, .where = where, .number = *number, .text = std::move(written)});
}

Value::Kind Value::kind() const {
  return data_ ? data_->kind : Kind::Null;
}

Where Value::where() const {
  return data_ ? data_->where : Where{};
}

double Value::number() const {
  if (isNumber()) return data_->number;
  const Value result = computed();
  // A formula may yield another text with a scope of its own, which is then worked out in that
  // scope. Comparing the data stops a text that yields itself from recursing for ever.
  if (result.isText() && result.isBound() && result.data_ != data_) return result.number();
  if (result.isText()) {
    if (const auto number = readNumber(result.text())) return *number;
  }
  if (!result.isNumber()) failAsNot("a number");
  return result.data_->number;
}

int Value::integer() const {
  const double value = number();
  // Formulas leave rounding errors, so 2.9999999999 counts as 3, while 2.5 is refused. The range
  // is checked before the conversion to int, and INT_MIN is refused as well.
  if (std::abs(value - std::round(value)) > 1e-9 || std::abs(value) > INT_MAX) {
    fail(fmt::format("expected a whole number, found {}", value));
  }
  return int(std::lround(value));
}

bool Value::boolean() const {
  const Value result = computed();
  // Stricter than isTrue: a number, even 0 or 1, is not accepted as a truth.
  if (!result.isBool()) failAsNot("true or false");
  return result.data_->number != 0;
}

// Gives the text as written, without evaluating it. The reference lasts as long as some value
// shares the data.
const std::string& Value::text() const {
  if (isNull() || isList() || isMap()) failAsNot("a text");
  return data_->text;
}

const Value::List& Value::items() const {
  // A static empty list lets the result be a reference even when there is no data. `entries` and
  // operator[] do the same.
  static const List none;
  if (isNull()) return none;
  if (!isList()) failAsNot("a list");
  return data_->items;
}

const Value::Map& Value::entries() const {
  static const Map none;
  if (isNull()) return none;
  if (!isMap()) failAsNot("a map");
  return data_->entries;
}

std::vector<double> Value::numbers(size_t count) const {
  // The list itself may come from a formula, and so may each item, through number(). Null is
  // refused here, unlike in items().
  const Value list = computed();
  if (!list.isList() || list.items().size() != count) failAsNot(fmt::format("a list of {} numbers", count));
  std::vector<double> numbers;
  for (const Value& item : list.items()) numbers.push_back(item.number());
  return numbers;
}

const std::string& Value::oneOf(const std::vector<std::string_view>& choices) const {
  if (!contains(choices, text())) failAsNot(fmt::format("one of {}", fmt::join(choices, ", ")));
  return text();
}

// A missing key, or a null instead of the map, gives null, so lookups can be chained:
// file["defaults"]["fonts"] works without defaults. Use has() to tell a missing key from an empty
// one.
const Value& Value::operator[](std::string_view key) const {
  static const Value none;
  for (const Entry& entry : entries()) {
    if (entry.key.text() == key) return entry.value;
  }
  return none;
}

// A key that is missing is often there, misspelt.
const Value& Value::required(std::string_view key) const {
  const Value& member = (*this)[key];
  if (member) return member;
  for (const Entry& entry : entries()) {
    // The fault is placed at the misspelt key, not at the map: with "width" required and "widht"
    // written, it points at "widht".
    if (nearest(entry.key.text(), {key}))
      entry.key.fail(
          fmt::format("'{}' is no key here; did you mean '{}', which is missing?", entry.key.text(), key));
  }
  fail(fmt::format("'{}' is missing", key));
}

bool Value::has(std::string_view key) const {
  return std::ranges::any_of(entries(), [&](const Entry& entry) { return entry.key.text() == key; });
}

void Value::checkKeys(const std::vector<std::string_view>& known) const {
  for (const Entry& entry : entries()) {
    if (contains(known, entry.key.text())) continue;
    const auto guess = nearest(entry.key.text(), known);
    entry.key.fail(
        guess ? fmt::format("unknown key '{}'; did you mean '{}'?", entry.key.text(), *guess)
              : fmt::format("unknown key '{}' (known: {})", entry.key.text(), fmt::join(known, ", ")));
  }
}

// Keys that are not there are ignored. The result is a map even if this value is null.
Value Value::without(const std::vector<std::string_view>& keys) const {
  Map kept = entries();
  std::erase_if(kept, [&](const Entry& entry) { return contains(keys, entry.key.text()); });
  return Value(std::move(kept), where());
}

// Only the top level is merged; a map inside is replaced whole. {a: 1, b: 2} overlaid by {b: 3, c:
// 4} gives {a: 1, b: 3, c: 4}: a replaced member keeps its position but takes the new key's place
// in the source, so faults point to where it was overridden.
Value Value::overlaidBy(const Value& other) const {
  Map merged = entries();
  for (const Entry& entry : other.entries()) {
    const auto same =
        std::ranges::find_if(merged, [&](const Entry& own) { return own.key.text() == entry.key.text(); });
    if (same == merged.end()) {
      merged.push_back(entry);
    } else {
      *same = entry;
    }
  }
  return Value(std::move(merged), other ? other.where() : where());
}

Value Value::placedAt(Where where) const {
  // Copies the data, since others may share it. Members of a list or map keep their own places.
  Data data = data_ ? *data_ : Data{};
  data.where = where;
  return Value(std::move(data));
}

// The result is a text even if this was a number or a truth, and an earlier scope is replaced.
// Null, lists and maps throw in text().
Value Value::boundTo(const Scope& scope) const {
  return Value(Data{.kind = Kind::Text, .where = where(), .text = text(), .scope = scope});
}

bool Value::isBound() const {
  return data_ && data_->scope;
}

Value Value::computed() const {
  // An unbound text is evaluated without any names, so "2*3" can still be worked out.
  return isText() ? evaluate(data_->text, data_->scope.value_or(Scope()), where()) : *this;
}

bool Value::operator==(const Value& other) const {
  // A number and a text are compared as written, so the number 7 equals the text "7", but 007 does
  // not. Two numbers compare by value, so 007 equals 7.
  if (isText() && other.isNumber()) return text() == other.text();
  if (isNumber() && other.isText()) return other == *this;
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::Null: return true;
    case Kind::Text: return text() == other.text();
    case Kind::List: return items() == other.items();
    case Kind::Map:
      // The order of the members does not matter. Neither places nor scopes are compared at any
      // level.
      return entries().size() == other.entries().size() &&
             std::ranges::all_of(entries(),
                                 [&](const Entry& own) { return own.value == other[own.key.text()]; });
    default: return data_->number == other.data_->number;
  }
}

void Value::fail(const std::string& message) const {
  throw Error(where(), message);
}

void Value::failAsNot(std::string_view wanted) const {
  // Null, lists and maps must be ruled out before text() is called, because text() reports those
  // through this very method and would recurse without end.
  const std::string found = isNull()   ? "nothing"
                            : isList() ? fmt::format("a list of {}", items().size())
                            : isMap()  ? "a map"
                                       : fmt::format("'{}'", text());
  fail(fmt::format("expected {}, found {}", wanted, found));
}

}  // namespace bake
