/*
 * Builds an XML tree from a value by recursion and returns it as text.
 */
#include "bake/Plist.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <pugixml.hpp>

namespace bake {
namespace {

void append(pugi::xml_node parent, const Value& value, const std::vector<std::string_view>& realKeys,
            bool isReal) {
  if (value.isMap()) {
    pugi::xml_node dict = parent.append_child("dict");
    for (const auto& [key, member] : value.entries()) {
      dict.append_child("key").text() = key.text().c_str();
      // Whether numbers are real is decided anew at each key, so a map does not pass it on to its
      // members, but a list does to its items. Under a real key [1, 0.5] gives two reals,
      // elsewhere an integer and a real.
      append(dict, member, realKeys, std::ranges::count(realKeys, key.text()) > 0);
    }
  } else if (value.isList()) {
    const pugi::xml_node array = parent.append_child("array");
    for (const Value& item : value.items()) append(array, item, realKeys, isReal);
  } else if (value.isBool()) {
    // A truth value is an element named after itself, without content.
    parent.append_child(value.text().c_str());
  } else if (value.isNumber()) {
    const bool isInteger = !isReal && value.number() == std::floor(value.number());
    parent.append_child(isInteger ? "integer" : "real").text() = value.text().c_str();
  } else {
    parent.append_child("string").text() = value.text().c_str();
  }
}

}  // namespace

std::string toPlist(const Value& value, const std::vector<std::string_view>& realKeys) {
  pugi::xml_document document;
  pugi::xml_node plist = document.append_child("plist");
  plist.append_attribute("version") = "1.0";
  append(plist, value, realKeys, false);
  std::ostringstream text;
  document.save(text, " ");
  return text.str();
}

}  // namespace bake
