// A value from a source file that remembers where it was written. Immutable and cheap to copy.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bake/core/Error.h"

namespace bake {

class Scope;

class Value {
public:
  enum class Kind { Null, Bool, Number, Text, List, Map };
  struct Entry;
  using List = std::vector<Value>;
  using Map = std::vector<Entry>;  // in the order written

  Value() = default;
  Value(double number, Where where = {});
  Value(std::string text, Where where = {});
  Value(List items, Where where = {});
  Value(Map entries, Where where = {});
  static Value ofBool(bool truth, Where where = {});
  static Value null(Where where);
  // A scalar written without quotes: a number, a truth or a text, by its looks.
  static Value parse(std::string written, Where where);

  Kind kind() const;
  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isText() const { return kind() == Kind::Text; }
  bool isList() const { return kind() == Kind::List; }
  bool isMap() const { return kind() == Kind::Map; }
  explicit operator bool() const { return !isNull(); }
  Where where() const;

  // Each of these throws an Error at this value's place if it is of another kind. Where a number or a truth
  // is wanted, a text is worked out as a formula ("27 + 10*k"); any scalar can be read as a text.
  double number() const;
  int integer() const;
  bool boolean() const;
  const std::string& text() const;
  const List& items() const;   // none for null
  const Map& entries() const;  // none for null

  double numberOr(double fallback) const { return *this ? number() : fallback; }
  int integerOr(int fallback) const { return *this ? integer() : fallback; }
  bool booleanOr(bool fallback) const { return *this ? boolean() : fallback; }
  std::string textOr(const std::string& fallback) const { return *this ? text() : fallback; }
  // A list of exactly `count` numbers.
  std::vector<double> numbers(size_t count) const;
  // The text, which must be one of `choices`.
  const std::string& oneOf(const std::vector<std::string_view>& choices) const;

  // The member of a map; null if it has none.
  const Value& operator[](std::string_view key) const;
  const Value& required(std::string_view key) const;
  bool has(std::string_view key) const;
  // Throws at the first key that is not one of `known`.
  void checkKeys(const std::vector<std::string_view>& known) const;
  Value without(const std::vector<std::string_view>& keys) const;
  // This map with the members of `other` replacing or following its own.
  Value overlaidBy(const Value& other) const;

  Value placedAt(Where where) const;
  // The same text, remembering the names that it may use as a formula.
  Value boundTo(const Scope& scope) const;
  bool isBound() const;
  // What a text works out to as a formula; any other value is itself.
  Value computed() const;

  bool operator==(const Value& other) const;
  [[noreturn]] void fail(const std::string& message) const;

private:
  struct Data;
  explicit Value(Data data);
  [[noreturn]] void failAsNot(std::string_view wanted) const;

  std::shared_ptr<const Data> data_;
};

struct Value::Entry {
  Value key;
  Value value;
};

}  // namespace bake
