#include "server/http/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "server/http/Chunks.h"
#include "server/http/HttpText.h"

namespace server {
namespace {

using http::isNamed;
using http::kHeadEnd;
using http::kLineEnd;
using http::trimmed;

bool isToken(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
  });
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// "%XX" becomes its byte; a "%" that starts no such pair stays as it is.
std::string decodedPath(std::string_view target) {
  const std::string_view path = target.substr(0, target.find('?'));
  std::string decoded;
  decoded.reserve(path.size());
  for (std::size_t at = 0; at < path.size(); ++at) {
    const int high = path[at] == '%' && at + 2 < path.size() ? hexDigit(path[at + 1]) : -1;
    const int low = high >= 0 ? hexDigit(path[at + 2]) : -1;
    if (low < 0) {
      decoded += path[at];
      continue;
    }
    decoded += static_cast<char>(high * 16 + low);
    at += 2;
  }
  return decoded;
}

std::optional<std::size_t> sizeOf(std::string_view text, int base) {
  std::size_t size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return size;
}

}  // namespace

std::variant<HttpRequest, int> HttpRequest::parse(std::string_view bytes, std::size_t largestHead,
                                                  std::size_t largestBody) {
  const std::size_t headEnd = bytes.find(kHeadEnd);
  if (headEnd == std::string_view::npos) return bytes.size() > largestHead ? kHeadTooLarge : kMalformed;
  if (headEnd > largestHead) return kHeadTooLarge;

  HttpRequest request;
  const std::size_t firstEnd = bytes.find(kLineEnd);
  const std::string_view first = bytes.substr(0, firstEnd);
  const std::size_t space = first.find(' ');
  const std::size_t lastSpace = first.rfind(' ');
  if (space == std::string_view::npos || space == lastSpace) return kMalformed;
  const std::string_view method = first.substr(0, space);
  const std::string_view target = first.substr(space + 1, lastSpace - space - 1);
  const std::string_view version = first.substr(lastSpace + 1);
  if (!isToken(method) || !target.starts_with('/') || target.find(' ') != std::string_view::npos ||
      (version != "HTTP/1.1" && version != "HTTP/1.0"))
    return kMalformed;
  request.method = method;
  request.path = decodedPath(target);

  std::optional<std::size_t> length;
  bool isChunked = false;
  for (std::size_t at = firstEnd + kLineEnd.size(); at < headEnd + kLineEnd.size();) {
    const std::size_t lineEnd = bytes.find(kLineEnd, at);
    const std::string_view line = bytes.substr(at, lineEnd - at);
    at = lineEnd + kLineEnd.size();
    const std::size_t colon = line.find(':');
    // A folded line, or a name with blanks, could be read otherwise by whoever stands between.
    if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) return kMalformed;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (isNamed(name, "content-length")) {
      const auto size = sizeOf(value, 10);
      if (!size || (length && *length != *size)) return kMalformed;
      length = size;
    } else if (isNamed(name, "transfer-encoding")) {
      if (!isNamed(value, "chunked")) return kMalformed;
      isChunked = true;
    }
    request.headers.emplace_back(name, value);
  }
  // Both at once is how a request is smuggled past a proxy.
  if (length && isChunked) return kMalformed;

  const std::string_view rest = bytes.substr(headEnd + kHeadEnd.size());
  if (isChunked) {
    switch (http::readChunks(rest, largestBody, &request.body)) {
      case http::Chunks::Whole: break;
      case http::Chunks::TooLarge: return kTooLarge;
      case http::Chunks::Incomplete:
      case http::Chunks::Malformed: return kMalformed;
    }
  } else if (length) {
    if (*length > largestBody) return kTooLarge;
    if (rest.size() < *length) return kMalformed;
    request.body = rest.substr(0, *length);
  }
  return request;
}

}  // namespace server
