// A light handle on JSON values, so that code which only passes records around need not parse the JSON
// library.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace protocol {

using Json = nlohmann::json;

/// Whole numbers from outside are held to this magnitude: every one of them is exact as a double, and
/// sums and small multiples of them cannot overflow 64 bits.
inline constexpr std::int64_t kLargestNumber = 999'999'999'999'999;

/// Reads a value that someone else owns. Each reading gives nothing when the value is of no use as that type.
class JsonReader {
public:
  JsonReader(const Json& value) : value_(&value) {}

  bool isObject() const;
  bool isArray() const;
  bool isText() const;
  /// Nothing for a member that is absent or null.
  std::optional<JsonReader> member(std::string_view name) const;
  /// The number of a list's elements; 0 for anything else.
  std::size_t size() const;
  JsonReader element(std::size_t index) const;

  /// These two also take a number written as text, and the first cuts off a fraction.
  std::optional<std::int64_t> integer() const;
  std::optional<double> number() const;
  std::optional<bool> boolean() const;
  /// Also takes a number, as its decimal text.
  std::optional<std::string> text() const;

private:
  const Json* value_;
};

/// Fills a value that someone else owns.
class JsonWriter {
public:
  JsonWriter(Json& value) : value_(&value) {}

  void makeObject();
  void makeArray();
  JsonWriter member(std::string_view name);
  JsonWriter append();
  void integer(std::int64_t value);
  void number(double value);
  void boolean(bool value);
  void text(std::string_view value);

private:
  Json* value_;
};

/// Owns a value, which its copies share.
class JsonDocument {
public:
  JsonDocument();
  /// Nothing for text that is not JSON or is nested absurdly deep.
  static std::optional<JsonDocument> parse(std::string_view text);

  Json& value() const { return *value_; }
  JsonReader reader() const { return *value_; }
  JsonWriter writer() { return *value_; }
  /// Bytes that are not UTF-8 are replaced.
  std::string text() const;

private:
  std::shared_ptr<Json> value_;
};

}  // namespace protocol
