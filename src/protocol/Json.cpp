/*
 * Reads, fills and owns nlohmann JSON trees through small handles. Incoming text is parsed into a
 * document, whose readers walk down by member and element; outgoing values are filled in through
 * writers and then dumped as text. Readers and writers hold a bare pointer into the tree, so it
 * must outlive them.
 */
#include "protocol/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace protocol {
namespace {

constexpr int kDeepestNesting = 64;

std::optional<double> parseNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "12x" stops early at the x, and an empty text is an error.
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

bool JsonReader::isObject() const {
  return value_->is_object();
}

bool JsonReader::isArray() const {
  return value_->is_array();
}

bool JsonReader::isText() const {
  return value_->is_string();
}

std::optional<JsonReader> JsonReader::member(std::string_view name) const {
  const auto found = value_->find(name);
  if (found == value_->end() || found->is_null()) return std::nullopt;
  return JsonReader(*found);
}

std::size_t JsonReader::size() const {
  // An object counts as 0 whatever its members, so a loop up to size() never reaches at(), which
  // throws on an object.
  return isArray() ? value_->size() : 0;
}

JsonReader JsonReader::element(std::size_t index) const {
  return value_->at(index);
}

std::optional<std::int64_t> JsonReader::integer() const {
  const auto value = number();
  if (!value) return std::nullopt;
  // The cast is defined because number() has bounded the value and turned away NaN.
  return static_cast<std::int64_t>(*value);
}

std::optional<double> JsonReader::number() const {
  std::optional<double> value;
  if (value_->is_number()) value = value_->get<double>();
  if (value_->is_string()) value = parseNumber(value_->get_ref<const std::string&>());
  // from_chars accepts "inf" and "nan", and clamp would let NaN through.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  constexpr auto kLimit = static_cast<double>(kLargestNumber);
  return std::clamp(*value, -kLimit, kLimit);
}

std::optional<bool> JsonReader::boolean() const {
  if (value_->is_boolean()) return value_->get<bool>();
  if (value_->is_number()) return value_->get<double>() != 0;
  return std::nullopt;
}

std::optional<std::string> JsonReader::text() const {
  if (value_->is_string()) return value_->get<std::string>();
  if (value_->is_number()) return value_->dump();
  return std::nullopt;
}

void JsonWriter::makeObject() {
  *value_ = Json::object();
}

void JsonWriter::makeArray() {
  *value_ = Json::array();
}

JsonWriter JsonWriter::member(std::string_view name) {
  return (*value_)[std::string(name)];
}

JsonWriter JsonWriter::append() {
  // Growing the array may move its elements, so finish with one appended writer before appending
  // again.
  return value_->emplace_back();
}

void JsonWriter::integer(std::int64_t value) {
  *value_ = value;
}

void JsonWriter::number(double value) {
  *value_ = value;
}

void JsonWriter::boolean(bool value) {
  *value_ = value;
}

void JsonWriter::text(std::string_view value) {
  *value_ = value;
}

JsonDocument::JsonDocument() : value_(std::make_shared<Json>()) {}

std::optional<JsonDocument> JsonDocument::parse(std::string_view text) {
  // Copying and writing a value recurse, so the depth that a stranger can ask for is bounded here.
  bool tooDeep = false;
  const auto watchDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    // A refused value is merely dropped while parsing goes on, so the flag must persist to reject
    // the whole text afterwards.
    tooDeep = tooDeep || depth > kDeepestNesting;
    return !tooDeep;
  };
  JsonDocument document;
  *document.value_ = Json::parse(text, watchDepth, /*allow_exceptions=*/false);
  if (tooDeep || document.value_->is_discarded()) return std::nullopt;
  return document;
}

std::string JsonDocument::text() const {
  // The default error handler would throw on invalid UTF-8.
  return value_->dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace protocol
