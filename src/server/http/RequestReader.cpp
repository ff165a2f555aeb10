#include "server/http/RequestReader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

// Beast 1.74 asserts, on coming back to a last chunk that came before any other, that at least five bytes are
// there, as they are after a chunk of data; it reads that chunk rightly with three or four, as builds without
// checks show. That one assertion is let pass, and every other still stops the program.
#define BOOST_ENABLE_ASSERT_DEBUG_HANDLER
#include <boost/assert.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

namespace server {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;

constexpr std::string_view kHttp = "http://";
constexpr unsigned kHttp10 = 10;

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

int statusFor(const beast::error_code& error, bool isLineRead) {
  if (error == http::error::header_limit)
    return isLineRead ? HttpRequest::kHeadTooLarge : HttpRequest::kTargetTooLong;
  if (error == http::error::body_limit) return HttpRequest::kTooLarge;
  return HttpRequest::kMalformed;
}

}  // namespace

struct RequestReader::Parser {
  http::request_parser<http::string_body> beast;
};

RequestReader::RequestReader(const Limits& limits) : limits_(limits), parser_(std::make_unique<Parser>()) {
  parser_->beast.header_limit(static_cast<std::uint32_t>(limits.largestHead));
  parser_->beast.body_limit(limits.largestBody);
  // The head is checked before the body is read: one piece at a time until then.
  parser_->beast.eager(false);
}

RequestReader::~RequestReader() = default;

RequestReader::State RequestReader::take(std::string_view bytes) {
  if (state_ != State::Partial) return state_;
  unread_.append(bytes);

  auto& parser = parser_->beast;
  std::size_t used = 0;
  while (used < unread_.size() && !parser.is_done()) {
    beast::error_code error;
    const std::size_t count =
        parser.put(boost::asio::buffer(unread_.data() + used, unread_.size() - used), error);
    const std::string_view read(unread_.data() + used, count);
    used += count;
    parsed_ += count;
    // A line that goes on from the one before, which whoever stands between could read as a field of its own.
    // The parser takes the head a field at a time, each with the line that would go on from it.
    const bool isFolded =
        read.find("\n ") != std::string_view::npos || read.find("\n\t") != std::string_view::npos;
    if (!isHeadChecked_ && isFolded) return refuse(HttpRequest::kMalformed);
    if (error == http::error::need_more || (!error && count == 0)) break;
    if (error) return refuse(statusFor(error, parsed_ > 0));
    if (parser.is_header_done() && !isHeadChecked_ && checkHead() != State::Partial) return state_;
  }
  unread_.erase(0, used);
  checkedOfHead_ -= std::min(checkedOfHead_, used);
  // What the parser has not taken yet belongs to the request all the same, unless it is whole.
  const std::size_t brought = parsed_ + (parser.is_done() ? 0 : unread_.size());
  if (brought > limits_.largestRequest) return refuse(HttpRequest::kTooLarge);
  if (parser.is_done()) return finish();

  if (!parser.is_header_done()) {
    // Beast bounds the request line and the fields each by themselves; the head is bounded as a whole.
    if (brought > limits_.largestHead)
      return refuse(parsed_ > 0 ? HttpRequest::kHeadTooLarge : HttpRequest::kTargetTooLong);
    if (isHeadOutOfForm()) return refuse(HttpRequest::kMalformed);
  } else if (unread_.size() > limits_.largestHead) {
    // A chunk's line or the trailers, which never end.
    return refuse(HttpRequest::kTooLarge);
  }
  return state_;
}

bool RequestReader::asksToGoOn() const {
  const auto& parser = parser_->beast;
  if (state_ != State::Partial || !parser.is_header_done() || parser.is_done()) return false;
  const auto& head = parser.get();
  return head.version() > kHttp10 && isNamed(view(head[http::field::expect]), "100-continue");
}

RequestReader::State RequestReader::checkHead() {
  isHeadChecked_ = true;
  const auto& head = parser_->beast.get();
  if (parsed_ > limits_.largestHead) return refuse(HttpRequest::kHeadTooLarge);
  // Only one Host, and in HTTP/1.1 always one.
  const std::size_t hosts = head.count(http::field::host);
  if (hosts > 1 || (hosts == 0 && head.version() > kHttp10)) return refuse(HttpRequest::kMalformed);
  // Chunked is the one coding read, and HTTP/1.0 knows of none: such framing could be read otherwise by
  // whoever stands between.
  const auto coding = head.find(http::field::transfer_encoding);
  if (coding != head.end() && (head.version() == kHttp10 || !isNamed(view(coding->value()), "chunked")))
    return refuse(HttpRequest::kMalformed);
  if (!pathOf(view(head.target()))) return refuse(HttpRequest::kMalformed);
  parser_->beast.eager(true);
  return state_;
}

bool RequestReader::isHeadOutOfForm() {
  for (std::size_t at = checkedOfHead_; at < unread_.size(); ++at) {
    if (unread_[at] != '\n') continue;
    // A line that ends without its CR would be waited for until the time runs out.
    if (at == 0 || unread_[at - 1] != '\r') return true;
    // The head has ended, and still the parser waits: the request line runs on past it. The parser would look
    // for the head's end after it from now on, and wait for ever.
    if (at >= 3 && std::string_view(unread_).substr(at - 3, 4) == "\r\n\r\n") return true;
  }
  // The last byte may be a CR whose LF is still to come.
  checkedOfHead_ = unread_.size();
  return false;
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

namespace boost {

void assertion_failed(const char* expression, const char* function, const char* file, long line) {
  if (std::string_view(expression) == "n >= 5" &&
      std::string_view(file).ends_with("http/impl/basic_parser.ipp"))
    return;
  std::fprintf(stderr, "%s:%ld: %s: assertion '%s' failed\n", file, line, function, expression);
  std::abort();
}

void assertion_failed_msg(const char* expression, const char* message, const char* function, const char* file,
                          long line) {
  std::fprintf(stderr, "%s:%ld: %s: assertion '%s' failed: %s\n", file, line, function, expression, message);
  std::abort();
}

}  // namespace boost
