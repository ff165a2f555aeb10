#include "protocol/Table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace protocol {

JsonDocument loadJson(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  const auto document = JsonDocument::parse(text.view());
  if (!document) throw std::runtime_error("cannot read the table " + file.string());
  return *document;
}

}  // namespace protocol
