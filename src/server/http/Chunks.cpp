#include "server/http/Chunks.h"

#include <algorithm>
#include <charconv>

#include "server/http/HttpText.h"

namespace server::http {

Chunks readChunks(std::string_view bytes, std::size_t largestBody, std::string* joined) {
  std::size_t carried = 0;
  while (true) {
    const std::size_t lineEnd = bytes.find(kLineEnd);
    if (lineEnd == std::string_view::npos) return Chunks::Incomplete;
    // A chunk's size may be followed by extensions, which carry nothing that this server reads.
    const std::string_view sizeText = trimmed(bytes.substr(0, std::min(lineEnd, bytes.find(';'))));
    std::size_t size = 0;
    const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
    if (sizeText.empty() || error != std::errc() || end != sizeText.data() + sizeText.size())
      return Chunks::Malformed;
    bytes.remove_prefix(lineEnd + kLineEnd.size());
    if (size == 0) {
      // The trailers, if any, end in an empty line as the head does; they carry nothing that this server
      // reads.
      const bool isDone = bytes.starts_with(kLineEnd) || bytes.find(kHeadEnd) != std::string_view::npos;
      return isDone ? Chunks::Whole : Chunks::Incomplete;
    }
    if (size > largestBody - carried) return Chunks::TooLarge;
    carried += size;
    if (bytes.size() < size + kLineEnd.size()) return Chunks::Incomplete;
    if (bytes.substr(size, kLineEnd.size()) != kLineEnd) return Chunks::Malformed;
    if (joined) joined->append(bytes.substr(0, size));
    bytes.remove_prefix(size + kLineEnd.size());
  }
}

}  // namespace server::http
