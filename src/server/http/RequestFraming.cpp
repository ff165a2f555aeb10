#include "server/http/RequestFraming.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "server/http/Chunks.h"
#include "server/http/HttpText.h"

namespace server {
namespace {

using http::isNamed;
using http::kHeadEnd;
using http::kLineEnd;
using http::trimmed;

bool contains(std::string_view text, std::string_view lowerWord) {
  if (text.size() < lowerWord.size()) return false;
  for (std::size_t at = 0; at + lowerWord.size() <= text.size(); ++at) {
    if (isNamed(text.substr(at, lowerWord.size()), lowerWord)) return true;
  }
  return false;
}

}  // namespace

RequestFraming RequestFraming::of(std::string_view bytes, std::size_t largestHead, std::size_t largestBody) {
  RequestFraming framing;
  const std::size_t headEnd = bytes.find(kHeadEnd);
  if (headEnd == std::string_view::npos) {
    if (bytes.size() > largestHead) framing.state = State::Ready;
    return framing;
  }
  const std::size_t bodyStart = headEnd + kHeadEnd.size();
  std::optional<std::size_t> length;
  bool isChunked = false;
  bool isMalformed = false;
  for (std::size_t at = bytes.find(kLineEnd) + kLineEnd.size(); at < bodyStart - kLineEnd.size();) {
    const std::size_t lineEnd = bytes.find(kLineEnd, at);
    const std::string_view line = bytes.substr(at, lineEnd - at);
    const std::size_t colon = line.find(':');
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = colon == std::string_view::npos ? "" : trimmed(line.substr(colon + 1));
    if (isNamed(name, "content-length")) {
      std::size_t size = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
      isMalformed = isMalformed || error != std::errc() || end != value.data() + value.size();
      length = size;
    } else if (isNamed(name, "transfer-encoding")) {
      isChunked = contains(value, "chunked");
    } else if (isNamed(name, "expect") && isNamed(value, "100-continue")) {
      framing.expectLine.emplace(at, lineEnd + kLineEnd.size() - at);
    }
    at = lineEnd + kLineEnd.size();
  }

  const std::string_view body = bytes.substr(bodyStart);
  if (isMalformed || headEnd > largestHead) {
    framing.state = State::Ready;
  } else if (isChunked) {
    const bool isIncomplete = http::readChunks(body, largestBody) == http::Chunks::Incomplete;
    framing.state = isIncomplete ? State::Partial : State::Ready;
  } else if (length && *length <= largestBody) {
    framing.state = body.size() >= *length ? State::Ready : State::Partial;
  } else {
    framing.state = State::Ready;
  }
  return framing;
}

}  // namespace server
