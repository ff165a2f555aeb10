// Reads the dictionaries of XML property lists. An entry that is absent or of another type gives the
// fallback.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace engine {

class PropertyList {
public:
  /// The outermost dictionary.
  static std::optional<PropertyList> parse(std::string_view xml);

  float number(std::string_view key, float fallback = 0) const;
  bool flag(std::string_view key) const;
  std::string text(std::string_view key) const;
  std::vector<float> numbers(std::string_view key) const;
  std::vector<std::string> texts(std::string_view key) const;
  /// The entries of a dictionary of dictionaries.
  std::vector<std::pair<std::string, PropertyList>> dictionaries(std::string_view key) const;

private:
  PropertyList(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node dictionary)
      : document_(std::move(document)), dictionary_(dictionary) {}

  pugi::xml_node value(std::string_view key) const;

  std::shared_ptr<const pugi::xml_document> document_;
  pugi::xml_node dictionary_;
};

}  // namespace engine
