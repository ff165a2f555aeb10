// Parts of a request that come to exactly so many bytes, to hold each bound of the server's against: the
// reader and the whole server are given the same.
#pragma once

#include <cstddef>
#include <string>

namespace server::sized {

/// A request head of `size` bytes in all, which begins with `ask`: a request line and headers, each with its
/// CRLF.
inline std::string head(const std::string& ask, std::size_t size) {
  return ask + "X: " + std::string(size - ask.size() - 7, 'x') + "\r\n\r\n";
}

/// A chunk's line of `size` bytes in all, with its CRLF.
inline std::string chunkLine(std::size_t size) {
  return "3;a=" + std::string(size - 6, 'x') + "\r\n";
}

/// Trailers of `size` bytes in all, with the empty line that ends them.
inline std::string trailers(std::size_t size) {
  return "X: " + std::string(size - 7, 'x') + "\r\n\r\n";
}

}  // namespace server::sized
