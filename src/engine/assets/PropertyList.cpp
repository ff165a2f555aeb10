/*
 * Parses an XML property list and looks up the entries of its dictionaries by key. The getters all
 * go through value(), which gives a null node for an absent key; pugixml reads such a node as
 * empty, so no getter has to check for it. Nested dictionaries share the parsed document with the
 * outer one.
 */
#include "engine/assets/PropertyList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Far beyond any length, count or time of a resource, and safe to turn into an int.
constexpr double kLargest = 1e6;

// Infinity and NaN give the fallback, and finite numbers are held within kLargest: 1e9 becomes
// 1000000.
float toNumber(pugi::xml_node node, float fallback) {
  const double number = node.text().as_double(fallback);
  return std::isfinite(number) ? static_cast<float>(std::clamp(number, -kLargest, kLargest)) : fallback;
}

}  // namespace

std::optional<PropertyList> PropertyList::parse(std::string_view xml) {
  // Nodes are only handles into the document, so every PropertyList shares its ownership to keep
  // them valid.
  auto document = std::make_shared<pugi::xml_document>();
  if (!document->load_buffer(xml.data(), xml.size())) return std::nullopt;
  const pugi::xml_node dictionary = document->child("plist").child("dict");
  if (!dictionary) return std::nullopt;
  return PropertyList(std::move(document), dictionary);
}

pugi::xml_node PropertyList::value(std::string_view key) const {
  // A dictionary lists each key with its value as the next sibling. Of duplicate keys the first
  // wins.
  for (const pugi::xml_node entry : dictionary_.children("key")) {
    if (entry.child_value() == key) return entry.next_sibling();
  }
  return {};
}

float PropertyList::number(std::string_view key, float fallback) const {
  return toNumber(value(key), fallback);
}

bool PropertyList::flag(std::string_view key) const {
  // A property list writes a boolean as an element named true or false, so the name is the value.
  return value(key).name() == std::string_view("true");
}

std::string PropertyList::text(std::string_view key) const {
  return value(key).child_value();
}

std::vector<float> PropertyList::numbers(std::string_view key) const {
  std::vector<float> list;
  for (const pugi::xml_node element : value(key).children()) list.push_back(toNumber(element, 0));
  return list;
}

std::vector<std::string> PropertyList::texts(std::string_view key) const {
  std::vector<std::string> list;
  for (const pugi::xml_node element : value(key).children()) list.emplace_back(element.child_value());
  return list;
}

std::vector<std::pair<std::string, PropertyList>> PropertyList::dictionaries(std::string_view key) const {
  std::vector<std::pair<std::string, PropertyList>> list;
  for (const pugi::xml_node entry : value(key).children("key")) {
    list.emplace_back(entry.child_value(), PropertyList(document_, entry.next_sibling()));
  }
  return list;
}

}  // namespace engine
