/*
 * Loads the SVG templates and notes what each one refers to. Parsing comes first, then survey()
 * walks the tree once to gather possible names, while placeOfOffset() turns parser offsets into
 * lines for error messages. A painter only refers to its source text, so the Sources must outlive
 * it.
 */
#include "bake/paint/Painter.h"

#include <algorithm>
#include <filesystem>

#include <fmt/core.h>

#include "bake/core/Hash.h"
#include "bake/paint/Words.h"

namespace bake::paint {

Painter::Painter(const Sources& sources, const std::string& file)
    : file_(internFileName(file)), source_(sources.text(file)), key_(sha256(source_)) {
  if (const auto result = document_.load_string(source_.c_str()); !result) {
    throw Error(placeOfOffset(result.offset), result.description());
  }
  survey(body());
}

Where Painter::place(pugi::xml_node node) const {
  return placeOfOffset(node.offset_debug());
}

Where Painter::placeOfOffset(std::ptrdiff_t offset) const {
  const auto end = source_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(source_));
  return {file_, 1 + int(std::count(source_.begin(), end, '\n'))};
}

void Painter::survey(pugi::xml_node node) {
  if (std::string_view(node.name()) == "content") placesContent_ = true;
  for (const pugi::xml_attribute attribute : node.attributes()) {
    if (std::string_view(attribute.name()) == "id") continue;
    // Cutting at apostrophes frees the names quoted in formulas: picture('coin.png') has coin.png
    // as its second piece.
    for (const std::string& piece : split(attribute.value(), '\'')) mentions_.insert(piece);
  }
  for (const pugi::xml_node child : node.children()) survey(child);
}

Painters loadPainters(const Sources& sources) {
  Painters painters;
  for (const std::string& file : sources.list("art", ".svg")) {
    if (file.find("/painters/") == file.npos) continue;
    // The folder is not part of the name, so equal file names in two folders clash.
    const auto [painter, isNew] = painters.try_emplace(std::filesystem::path(file).stem(), sources, file);
    if (!isNew) {
      throw Error({internFileName(file), 1}, fmt::format("the painter \"{}\" is already defined in {}",
                                                         painter->first, painter->second.place({}).file));
    }
  }
  return painters;
}

}  // namespace bake::paint
