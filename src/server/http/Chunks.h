// A chunked body, read the one way for both questions that the server asks of it: whether it has come whole,
// and what it holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server::http {

enum class Chunks {
  Incomplete,  ///< What has come so far is a good beginning.
  Whole,       ///< The last chunk and the trailers are in.
  Malformed,
  TooLarge,  ///< Its chunks come to more than the largest body.
};

/// Reads `bytes` from the first chunk's line on. Where `joined` is given, the chunks' data is appended to it.
Chunks readChunks(std::string_view bytes, std::size_t largestBody, std::string* joined = nullptr);

}  // namespace server::http
