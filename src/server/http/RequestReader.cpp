#include "server/http/RequestReader.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

namespace server {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;

constexpr std::string_view kHttp = "http://";
constexpr unsigned kHttp10 = 10;
constexpr std::string_view kCrLf = "\r\n";

std::string_view view(beast::string_view text) {
  return {text.data(), text.size()};
}

bool isNamed(std::string_view text, std::string_view lowerName) {
  return std::ranges::equal(text, lowerName,
                            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// "%XX" becomes its byte; a "%" that starts no such pair stays as it is.
std::string decodedPath(std::string_view path) {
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

/// The path of a target in origin form ("/api/tourist") or absolute form ("http://host/api/tourist"); nothing
/// for the others, which this server has no use for.
std::optional<std::string_view> pathOf(std::string_view target) {
  const bool isAbsolute = target.size() > kHttp.size() && isNamed(target.substr(0, kHttp.size()), kHttp);
  if (isAbsolute) {
    const std::size_t pathStart = target.find_first_of("/?", kHttp.size());
    // The authority may not be empty; a target of no path asks for "/".
    if (pathStart == kHttp.size()) return std::nullopt;
    if (pathStart == std::string_view::npos || target[pathStart] == '?') return "/";
    target.remove_prefix(pathStart);
  }
  if (!target.starts_with('/')) return std::nullopt;
  return target.substr(0, target.find('?'));
}

int statusFor(const beast::error_code& error) {
  if (error == http::error::body_limit) return HttpRequest::kTooLarge;
  if (error == http::error::header_limit) return HttpRequest::kHeadTooLarge;
  return HttpRequest::kMalformed;
}

/// The size that a chunk's line gives, as far as it can tell: none where it is not a size at all.
std::size_t sizeOf(std::string_view line) {
  constexpr std::size_t kMostDigits = 12;
  std::size_t size = 0;
  for (std::size_t at = 0; at < std::min(line.size(), kMostDigits) && hexDigit(line[at]) >= 0; ++at)
    size = size * 16 + static_cast<std::size_t>(hexDigit(line[at]));
  return size;
}

/// Whether a chunk's line, without its CRLF, is the last chunk's: its size is noughts alone.
bool isLastChunk(std::string_view line) {
  if (!line.starts_with('0')) return false;
  const std::size_t after = line.find_first_not_of('0');
  return after == std::string_view::npos || hexDigit(line[after]) < 0;
}

}  // namespace

RequestReader::Lines::Seen RequestReader::Lines::look(std::string_view bytes, std::size_t largest) {
  for (std::size_t at = looked_; at < bytes.size(); ++at) {
    if (at >= largest) return Seen::TooLarge;
    const char byte = bytes[at];
    const bool isAfterCr = at > 0 && bytes[at - 1] == '\r';
    if (byte == '\n') {
      // A line that ended without its CR would be waited for until the time runs out.
      if (!isAfterCr) return Seen::OutOfForm;
      const bool isEmpty = at - 1 == lineStart_;
      lineStart_ = at + 1;
      looked_ = at + 1;
      if (kind_ == Kind::OneLine || isEmpty) return Seen::Ended;
      isFirstEnded_ = true;
      continue;
    }
    if (isAfterCr) return Seen::OutOfForm;
    // A line that goes on from the one before, which whoever stands between could read as a field of its own.
    if ((byte == ' ' || byte == '\t') && at == lineStart_ && at > 0) return Seen::OutOfForm;
  }
  looked_ = bytes.size();
  return Seen::More;
}

struct RequestReader::Parser {
  Parser() { beast.on_chunk_header(onChunkLine); }

  http::request_parser<http::string_body> beast;
  std::uint64_t dataLeft = 0;  ///< Of the chunk whose line was read last.
  std::function<void(std::uint64_t, beast::string_view, beast::error_code&)> onChunkLine =
      [this](std::uint64_t size, beast::string_view, beast::error_code&) { dataLeft = size; };
};

RequestReader::RequestReader(const Limits& limits) : limits_(limits), parser_(std::make_unique<Parser>()) {
  parser_->beast.header_limit(static_cast<std::uint32_t>(limits.largestHead));
  parser_->beast.body_limit(limits.largestBody);
  // A part at a time, each looked over before the parser has it, and each whole but for data.
  parser_->beast.eager(false);
}

RequestReader::~RequestReader() = default;

RequestReader::State RequestReader::take(std::string_view bytes) {
  if (state_ != State::Partial) return state_;
  // Bytes that come after a part that has not ended join it; others are read where they are.
  const bool isJoined = !unread_.empty();
  if (isJoined) unread_.append(bytes);
  const std::string_view input = isJoined ? std::string_view(unread_) : bytes;
  std::size_t used = 0;
  while (state_ == State::Partial && used < input.size()) {
    const auto taken = readPart(input.substr(used));
    if (!taken) break;
    used += *taken;
    parsed_ += *taken;
  }
  if (state_ != State::Partial) return state_;
  if (isJoined) {
    unread_.erase(0, used);
  } else {
    unread_.assign(input.substr(used));
  }
  // What a long piece left is let go.
  if (unread_.capacity() > 4 * limits_.largestHead) unread_.shrink_to_fit();
  return state_;
}

std::optional<std::size_t> RequestReader::readPart(std::string_view bytes) {
  switch (part_) {
    case Part::Head: return readHead(bytes);
    case Part::ChunkLine: return readChunkLine(bytes);
    case Part::Trailers: return readTrailers(bytes);
    case Part::Body: {
      const auto taken = parse(bytes);
      if (taken && parser_->beast.is_done()) finish();
      return taken;
    }
    case Part::ChunkData: break;
  }
  const auto taken = parse(bytes);
  if (!taken) return std::nullopt;
  if (!fits(*taken)) {
    refuse(HttpRequest::kTooLarge);
    return std::nullopt;
  }
  parser_->dataLeft -= std::min<std::uint64_t>(*taken, parser_->dataLeft);
  if (parser_->dataLeft == 0) part_ = Part::ChunkLine;
  return taken;
}

std::optional<std::size_t> RequestReader::readHead(std::string_view bytes) {
  // An empty line before the request line is passed over.
  if (head_.size() == 0 && bytes.starts_with('\r')) {
    if (bytes.size() < kCrLf.size()) return std::nullopt;
    if (bytes.starts_with(kCrLf)) {
      if (parsed_ + kCrLf.size() <= limits_.largestHead) return kCrLf.size();
      refuse(HttpRequest::kTargetTooLong);
      return std::nullopt;
    }
  }
  switch (head_.look(bytes, limits_.largestHead - parsed_)) {
    case Lines::Seen::More: return std::nullopt;
    case Lines::Seen::OutOfForm: refuse(HttpRequest::kMalformed); return std::nullopt;
    case Lines::Seen::TooLarge:
      refuse(head_.isFirstEnded() ? HttpRequest::kHeadTooLarge : HttpRequest::kTargetTooLong);
      return std::nullopt;
    case Lines::Seen::Ended: break;
  }
  if (!parseWhole(bytes.substr(0, head_.size()))) return std::nullopt;
  auto& parser = parser_->beast;
  if (checkHead() != State::Partial) return std::nullopt;
  if (parser.is_done()) {
    finish();
  } else {
    part_ = parser.chunked() ? Part::ChunkLine : Part::Body;
  }
  return head_.size();
}

std::size_t RequestReader::plainChunks(std::string_view bytes) const {
  constexpr std::size_t kMostDigits = 12;
  std::size_t end = 0;
  for (bool isFirst = isFirstChunk_;; isFirst = false) {
    std::size_t at = end;
    if (!isFirst) {
      if (bytes.substr(at, kCrLf.size()) != kCrLf) break;
      at += kCrLf.size();
    }
    std::uint64_t size = 0;
    const std::size_t digits = at;
    for (; at < bytes.size() && at - digits < kMostDigits && hexDigit(bytes[at]) >= 0; ++at)
      size = size * 16 + static_cast<std::uint64_t>(hexDigit(bytes[at]));
    if (size == 0 || bytes.substr(at, kCrLf.size()) != kCrLf) break;
    at += kCrLf.size();
    if (size > bytes.size() - at || !fits(at + size)) break;
    end = at + size;
  }
  return end;
}

std::optional<std::size_t> RequestReader::readChunkLine(std::string_view bytes) {
  // Whole chunks of plain lines go to the parser together, so that a multitude of small ones costs little.
  if (const std::size_t plain = plainChunks(bytes); plain > 0) {
    parser_->beast.eager(true);
    const bool isTaken = parseWhole(bytes.substr(0, plain));
    parser_->beast.eager(false);
    if (!isTaken) return std::nullopt;
    isFirstChunk_ = false;
    chunkLine_ = Lines(Lines::Kind::OneLine);
    parser_->dataLeft = 0;
    return plain;
  }
  // The CRLF after a chunk's data goes to the parser with the next line.
  const std::size_t crlf = isFirstChunk_ ? 0 : kCrLf.size();
  if (!kCrLf.starts_with(bytes.substr(0, std::min(crlf, bytes.size())))) {
    refuse(HttpRequest::kMalformed);
    return std::nullopt;
  }
  if (bytes.size() < crlf) return std::nullopt;
  const std::string_view line = bytes.substr(crlf);
  const std::size_t room = limits_.largestRequest - std::min(limits_.largestRequest, parsed_ + crlf);
  switch (chunkLine_.look(line, std::min(limits_.largestHead, room))) {
    case Lines::Seen::More: return std::nullopt;
    case Lines::Seen::OutOfForm: refuse(HttpRequest::kMalformed); return std::nullopt;
    case Lines::Seen::TooLarge: refuse(HttpRequest::kTooLarge); return std::nullopt;
    case Lines::Seen::Ended: break;
  }
  const std::size_t size = crlf + chunkLine_.size();
  // The parser has the last chunk's line only with the trailers, whole: given less, it would wait on it in a
  // way that it does not expect.
  if (isLastChunk(line.substr(0, chunkLine_.size() - kCrLf.size()))) {
    part_ = Part::Trailers;
    trailersStart_ = size;
    return 0;
  }
  // The data that has come goes with its line, so that a multitude of small chunks costs one call each.
  const std::size_t data = std::min<std::size_t>(sizeOf(line), bytes.size() - size);
  parser_->beast.eager(true);
  const bool isTaken = parseWhole(bytes.substr(0, size + data));
  parser_->beast.eager(false);
  if (!isTaken) return std::nullopt;
  if (!fits(size + data)) {
    refuse(HttpRequest::kTooLarge);
    return std::nullopt;
  }
  parser_->dataLeft -= std::min<std::uint64_t>(data, parser_->dataLeft);
  isFirstChunk_ = false;
  chunkLine_ = Lines(Lines::Kind::OneLine);
  part_ = parser_->dataLeft > 0 ? Part::ChunkData : Part::ChunkLine;
  return size + data;
}

std::optional<std::size_t> RequestReader::readTrailers(std::string_view bytes) {
  const std::size_t room =
      limits_.largestRequest - std::min(limits_.largestRequest, parsed_ + trailersStart_);
  switch (trailers_.look(bytes.substr(trailersStart_), std::min(limits_.largestHead, room))) {
    case Lines::Seen::More: return std::nullopt;
    case Lines::Seen::OutOfForm: refuse(HttpRequest::kMalformed); return std::nullopt;
    case Lines::Seen::TooLarge: refuse(HttpRequest::kTooLarge); return std::nullopt;
    case Lines::Seen::Ended: break;
  }
  const std::size_t size = trailersStart_ + trailers_.size();
  if (!parseWhole(bytes.substr(0, size))) return std::nullopt;
  finish();
  return size;
}

std::optional<std::size_t> RequestReader::parse(std::string_view bytes) {
  beast::error_code error;
  const std::size_t taken = parser_->beast.put(boost::asio::buffer(bytes.data(), bytes.size()), error);
  if (error && error != http::error::need_more) {
    refuse(statusFor(error));
    return std::nullopt;
  }
  if (taken == 0) return std::nullopt;
  return taken;
}

bool RequestReader::parseWhole(std::string_view part) {
  const auto taken = parse(part);
  if (state_ != State::Partial) return false;
  // The part has ended, and still the parser waits: a request line that runs on past the head's end, or
  // trailers past their own. So it would wait for ever.
  const bool isDone = part_ == Part::Head       ? parser_->beast.is_header_done()
                      : part_ == Part::Trailers ? parser_->beast.is_done()
                                                : parser_->dataLeft > 0;
  if (taken == part.size() && isDone) return true;
  refuse(HttpRequest::kMalformed);
  return false;
}

bool RequestReader::asksToGoOn() const {
  const auto& parser = parser_->beast;
  if (state_ != State::Partial || !parser.is_header_done() || parser.is_done()) return false;
  const auto& head = parser.get();
  return head.version() > kHttp10 && isNamed(view(head[http::field::expect]), "100-continue");
}

std::optional<std::size_t> RequestReader::bodyToCome() const {
  const auto& parser = parser_->beast;
  if (!parser.is_header_done()) return std::nullopt;
  if (parser.chunked()) return limits_.largestBody;
  return static_cast<std::size_t>(parser.content_length().value_or(0));
}

RequestReader::State RequestReader::checkHead() {
  const auto& head = parser_->beast.get();
  // Only one Host, and in HTTP/1.1 always one.
  const std::size_t hosts = head.count(http::field::host);
  if (hosts > 1 || (hosts == 0 && head.version() > kHttp10)) return refuse(HttpRequest::kMalformed);
  // Chunked is the one coding read, and HTTP/1.0 knows of none: such framing could be read otherwise by
  // whoever stands between.
  const auto coding = head.find(http::field::transfer_encoding);
  if (coding != head.end() && (head.version() == kHttp10 || !isNamed(view(coding->value()), "chunked")))
    return refuse(HttpRequest::kMalformed);
  if (!pathOf(view(head.target()))) return refuse(HttpRequest::kMalformed);
  return state_;
}

RequestReader::State RequestReader::refuse(int status) {
  refusal_ = status;
  unread_ = {};
  return state_ = State::Refused;
}

RequestReader::State RequestReader::finish() {
  unread_ = {};
  return state_ = State::Whole;
}

ReadRequest RequestReader::result() {
  if (state_ == State::Refused) return refusal_;
  auto message = parser_->beast.release();
  HttpRequest request;
  request.method = view(message.method_string());
  request.path = decodedPath(pathOf(view(message.target())).value_or("/"));
  for (const auto& field : message)
    request.headers.emplace_back(view(field.name_string()), view(field.value()));
  request.body = std::move(message.body());
  return request;
}

}  // namespace server
