// Turns records into JSON and back. A record is a plain struct that lists its members once:
//
//   struct ItemAmount {
//     int id = 0;
//     Amount num = 0;
//
//     void fields(auto& field) {
//       field("id", id);
//       field("num", num);
//     }
//   };
//
// Reading never fails: a member that is absent or of the wrong type keeps its default, or stays empty if it
// is a std::optional. An empty std::optional is left out when writing.
#pragma once

#include <algorithm>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/Json.h"

namespace protocol {

/// Chips, diamonds, experience and the like.
using Amount = std::int64_t;
using Milliseconds = std::int64_t;

/// How one type travels. Specialise it for a member that is neither plain nor a record.
template <class T>
struct Codec;

/// False, with `value` untouched, when `json` holds nothing of this type.
template <class T>
bool read(JsonReader json, T& value) {
  return Codec<T>::read(json, value);
}

template <class T>
void write(JsonWriter json, const T& value) {
  Codec<T>::write(json, value);
}

namespace detail {

struct FieldReader {
  JsonReader object;

  template <class T>
  void operator()(std::string_view name, T& value) const {
    if (const auto member = object.member(name)) protocol::read(*member, value);
  }
};

struct FieldWriter {
  JsonWriter object;

  template <class T>
  void operator()(std::string_view name, const T& value) {
    protocol::write(object.member(name), value);
  }

  template <class T>
  void operator()(std::string_view name, const std::optional<T>& value) {
    if (value) (*this)(name, *value);
  }
};

template <class T, class From>
bool assign(T& value, std::optional<From> found) {
  if (found) value = static_cast<T>(std::move(*found));
  return found.has_value();
}

}  // namespace detail

template <class T>
concept Record = requires(T record, detail::FieldReader& reader) {
  record.fields(reader);
};

template <Record T>
struct Codec<T> {
  static bool read(JsonReader json, T& record) {
    if (!json.isObject()) return false;
    detail::FieldReader reader{json};
    record.fields(reader);
    return true;
  }
  static void write(JsonWriter json, const T& record) {
    json.makeObject();
    detail::FieldWriter writer{json};
    // One `fields` serves both directions; the writer changes nothing.
    const_cast<T&>(record).fields(writer);
  }
};

template <>
struct Codec<bool> {
  static bool read(JsonReader json, bool& value) { return detail::assign(value, json.boolean()); }
  static void write(JsonWriter json, bool value) { json.boolean(value); }
};

template <>
struct Codec<std::int64_t> {
  static bool read(JsonReader json, std::int64_t& value) { return detail::assign(value, json.integer()); }
  static void write(JsonWriter json, std::int64_t value) { json.integer(value); }
};

/// An int is an id, a level or a count. Its bound leaves room for the sums that screens make of them.
template <>
struct Codec<int> {
  static constexpr std::int64_t kLargest = 999'999'999;

  static bool read(JsonReader json, int& value) {
    const auto found = json.integer();
    if (found) value = static_cast<int>(std::clamp(*found, -kLargest, kLargest));
    return found.has_value();
  }
  static void write(JsonWriter json, int value) { json.integer(value); }
};

template <std::floating_point T>
struct Codec<T> {
  static bool read(JsonReader json, T& value) { return detail::assign(value, json.number()); }
  static void write(JsonWriter json, T value) { json.number(value); }
};

/// An `enum class` over int travels as its number, and can hold one that none of its names has.
template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
  static bool read(JsonReader json, T& value) {
    int number = 0;
    if (!protocol::read(json, number)) return false;
    value = static_cast<T>(number);
    return true;
  }
  static void write(JsonWriter json, T value) { json.integer(static_cast<int>(value)); }
};

template <>
struct Codec<std::string> {
  static bool read(JsonReader json, std::string& value) { return detail::assign(value, json.text()); }
  static void write(JsonWriter json, const std::string& value) { json.text(value); }
};

template <class T>
struct Codec<std::optional<T>> {
  static bool read(JsonReader json, std::optional<T>& value) {
    T found{};
    if (!protocol::read(json, found)) return false;
    value = std::move(found);
    return true;
  }
  static void write(JsonWriter json, const std::optional<T>& value) {
    if (value) protocol::write(json, *value);
  }
};

/// Some servers write an empty list as {}. An unreadable element keeps its place, with its default.
template <class T>
struct Codec<std::vector<T>> {
  static bool read(JsonReader json, std::vector<T>& list) {
    if (!json.isArray() && !json.isObject()) return false;
    list.assign(json.size(), T{});
    for (std::size_t i = 0; i < list.size(); ++i) protocol::read(json.element(i), list[i]);
    return true;
  }
  static void write(JsonWriter json, const std::vector<T>& list) {
    json.makeArray();
    for (const T& element : list) protocol::write(json.append(), element);
  }
};

template <class T>
T decode(JsonReader json) {
  T value{};
  protocol::read(json, value);
  return value;
}

/// Nothing when the text is not JSON or holds nothing of this type.
template <class T>
std::optional<T> fromJsonText(std::string_view text) {
  std::optional<T> value;
  if (const auto document = JsonDocument::parse(text)) protocol::read(document->reader(), value);
  return value;
}

template <class T>
std::string toJsonText(const T& value) {
  JsonDocument document;
  protocol::write(document.writer(), value);
  return document.text();
}

}  // namespace protocol
