// Writes SVG elements, turning the house shorthands (colour names, ramps, local ids) into plain SVG.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "bake/core/Image.h"
#include "bake/paint/Palette.h"
#include "bake/paint/TextBlock.h"

namespace bake::paint {

using Record = std::map<std::string, Value, std::less<>>;

class SvgWriter {
public:
  explicit SvgWriter(const Palette& palette) : palette_(palette) {}

  // Ids, and references to them, get `idPrefix`, so that each use of a painter has its own.
  void open(std::string_view tag, const Record& attributes, std::string_view idPrefix = {});
  void close(std::string_view tag);
  void stops(std::string_view ramp);
  void outlines(const TextBlock& text, const std::string& id);
  std::string document(double width, double height) const;

private:
  std::string resolve(std::string_view name, std::string value, std::string_view idPrefix);
  std::string stopElements(std::string_view ramp) const;

  const Palette& palette_;
  std::string body_;
  std::map<std::string, std::size_t> ramps_;  // Those used as "@ramp", with their numbers.
};

std::string dataUri(const Image& image);

}  // namespace bake::paint
