// One SVG template, read from its file.
#pragma once

#include <map>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "bake/core/Sources.h"

namespace bake::paint {

class Painter {
public:
  Painter(const Sources& sources, const std::string& file);

  pugi::xml_node body() const { return document_.document_element(); }
  pugi::xml_node parameters() const { return body().child("params"); }
  // Whether it says where the layers given to it go; otherwise they lie on top.
  bool placesContent() const { return placesContent_; }
  // Changes with its text.
  const std::string& key() const { return key_; }
  // Every word by which it could name another painter, a picture or a table.
  const std::set<std::string>& mentions() const { return mentions_; }
  Where place(pugi::xml_node node) const;

private:
  Where placeOfOffset(std::ptrdiff_t offset) const;
  void survey(pugi::xml_node node);

  std::string_view file_;
  const std::string& source_;
  std::string key_;
  pugi::xml_document document_;
  std::set<std::string> mentions_;
  bool placesContent_ = false;
};

using Painters = std::map<std::string, Painter, std::less<>>;

// Reads the templates in and below every folder named "painters". A painter is named after its file.
Painters loadPainters(const Sources& sources);

}  // namespace bake::paint
