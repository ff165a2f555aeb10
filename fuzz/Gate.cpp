// The bytes that a caller sends to the server, as its gate reads them with the server's own bounds. The first
// byte tells into how small pieces they are cut: whole or in pieces, they must come to the same request, or
// to the same refusal.

#include <algorithm>
#include <variant>

#include "Fuzzer.h"
#include "server/http/HttpServer.h"
#include "server/http/RequestReader.h"

namespace fuzz {
namespace {

using server::HttpRequest;
using server::RequestReader;

constexpr RequestReader::Limits kLimits = server::HttpServer::kRequestLimits;

struct Reading {
  RequestReader::State state;
  server::ReadRequest result;
};

Reading readIn(std::string_view bytes, std::size_t piece) {
  RequestReader reader(kLimits);
  for (std::size_t at = 0; at < bytes.size() && reader.state() == RequestReader::State::Partial; at += piece)
    reader.take(bytes.substr(at, piece));
  const auto state = reader.state();
  if (state == RequestReader::State::Partial) return {state, 0};
  return {state, reader.result()};
}

bool isSame(const HttpRequest& one, const HttpRequest& other) {
  return one.method == other.method && one.path == other.path && one.headers == other.headers &&
         one.body == other.body;
}

}  // namespace

void tryInput(std::string_view input) {
  if (input.empty()) return;
  const std::size_t piece = 1 + static_cast<unsigned char>(input.front()) % 32;
  input.remove_prefix(1);
  const Reading whole = readIn(input, input.size() + 1);
  const Reading pieces = readIn(input, piece);
  require(whole.state == pieces.state, "pieces come to what the whole does");
  if (whole.state == RequestReader::State::Refused) {
    const int status = std::get<int>(whole.result);
    require(status == std::get<int>(pieces.result), "pieces are refused as the whole is");
    require(status == HttpRequest::kMalformed || status == HttpRequest::kTooLarge ||
                status == HttpRequest::kTargetTooLong || status == HttpRequest::kHeadTooLarge,
            "a refusal is one of the four");
  }
  const auto isWhole = [](const Reading& reading) { return reading.state == RequestReader::State::Whole; };
  if (isWhole(whole)) {
    const auto& request = std::get<HttpRequest>(whole.result);
    require(isSame(request, std::get<HttpRequest>(pieces.result)), "pieces make the same request");
    require(request.body.size() <= kLimits.largestBody, "a body is bounded");
    require(request.path.starts_with('/'), "a path begins at the root");
  }
}

}  // namespace fuzz
