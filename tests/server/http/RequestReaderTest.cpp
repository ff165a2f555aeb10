#include <gtest/gtest.h>

#include "server/http/HttpServer.h"
#include "server/http/RequestReader.h"
#include "server/http/Sized.h"

namespace server {
namespace {

constexpr RequestReader::Limits kLimits{.largestHead = 512, .largestBody = 2048, .largestRequest = 3072};

/// The request or refusal that `bytes` make, given `piece` bytes at a time.
ReadRequest readIn(std::string_view bytes, std::size_t piece, const RequestReader::Limits& limits = kLimits) {
  RequestReader reader(limits);
  for (std::size_t at = 0; at < bytes.size(); at += piece) reader.take(bytes.substr(at, piece));
  if (reader.state() == RequestReader::State::Partial) return 0;
  return reader.result();
}

// The last three were found by the fuzzer: whole, the parser refused them; in pieces, it waited for ever or
// let them through.
TEST(RequestReader, ReadsARequestInPiecesAsItReadsItWhole) {
  const struct {
    std::string_view bytes;
    int status;  ///< 0 for a request that is whole.
  } cases[] = {
      {"POST /api/tourist HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\n0\r\nZ: "
       "1\r\n\r\n",
       0},
      {"POST /api/tourient-Length: 24\r\n\r\neyJpbWVpIjoicGhvbmUtNyJ9", HttpRequest::kMalformed},
      {"T /iaips HTTP/1.0\r\nCent-L.ength:\r\n\t\xaf"
       "e\r\n\r\na",
       HttpRequest::kMalformed},
      {"GET / HTTP/1.1\r\nHost: x\r\nX-Folded: a\r\n b\r\n\r\n", HttpRequest::kMalformed},
  };
  for (const auto& [bytes, status] : cases) {
    for (std::size_t piece = 1; piece <= bytes.size(); piece += piece < 32 ? 1 : bytes.size()) {
      const ReadRequest read = readIn(bytes, piece);
      if (status != 0) {
        EXPECT_EQ(std::get_if<int>(&read) ? std::get<int>(read) : 0, status) << bytes << " by " << piece;
        continue;
      }
      ASSERT_TRUE(std::holds_alternative<HttpRequest>(read)) << bytes << " by " << piece;
      EXPECT_EQ(std::get<HttpRequest>(read).body, "abc");
    }
  }
}

/// The status that `bytes` get, 0 for a request that is whole, read in two pieces cut at `cut`.
int statusOf(std::string_view bytes, std::size_t cut) {
  RequestReader reader(HttpServer::kRequestLimits);
  reader.take(bytes.substr(0, cut));
  reader.take(bytes.substr(cut));
  if (reader.state() == RequestReader::State::Partial) return -1;
  const ReadRequest read = reader.result();
  return std::holds_alternative<int>(read) ? std::get<int>(read) : 0;
}

// A chunk's line or trailers over their bound used to pass when they came whole, and a head over its bound
// was taken for a request line over its own when the first piece ended early in that line.
TEST(RequestReader, HoldsEachBoundExactlyWhereverThePiecesAreCut) {
  constexpr std::size_t kBound = HttpServer::kRequestLimits.largestHead;
  const std::string ask = "GET / HTTP/1.1\r\nHost: x\r\n";
  const std::string chunks = ask + "Transfer-Encoding: chunked\r\n\r\n";
  const struct {
    std::string bytes;
    int status;
  } cases[] = {
      {sized::head(ask, kBound), 0},
      {sized::head(ask, kBound + 1), HttpRequest::kHeadTooLarge},
      // A request line that ends within the bound, and one that does not.
      {"GET /" + std::string(kBound - 16, 'x') + " HTTP/1.1\r\nHost: x\r\n\r\n", HttpRequest::kHeadTooLarge},
      {"GET /" + std::string(kBound - 15, 'x') + " HTTP/1.1\r\nHost: x\r\n\r\n", HttpRequest::kTargetTooLong},
      {chunks + sized::chunkLine(kBound) + "abc\r\n0\r\n\r\n", 0},
      {chunks + sized::chunkLine(kBound + 1) + "abc\r\n0\r\n\r\n", HttpRequest::kTooLarge},
      {chunks + "3\r\nabc\r\n" + sized::chunkLine(kBound + 1) + "abc\r\n0\r\n\r\n", HttpRequest::kTooLarge},
      {chunks + "3\r\nabc\r\n0\r\n" + sized::trailers(kBound), 0},
      {chunks + "3\r\nabc\r\n0\r\n" + sized::trailers(kBound + 1), HttpRequest::kTooLarge},
      {chunks + "0;" + std::string(kBound, 'x') + "\r\n\r\n", HttpRequest::kTooLarge},
      {"\r\n" + ask + "\r\n", 0},
      {chunks + "3\nabc\r\n0\r\n\r\n", HttpRequest::kMalformed},
      {chunks + "3\r\nabc\r\n0\r\nX: 1\n\n", HttpRequest::kMalformed},
      {chunks + "3\r\nabc\r\n0\r\nX: 1\r\n folded\r\n\r\n", HttpRequest::kMalformed},
      {chunks + "3\r\nabcXY0\r\n\r\n", HttpRequest::kMalformed},
  };
  for (const auto& [bytes, status] : cases) {
    for (std::size_t cut = 0; cut <= bytes.size(); cut += cut < 64 || bytes.size() - cut < 64 ? 1 : 61)
      EXPECT_EQ(statusOf(bytes, cut), status) << bytes.size() << " bytes cut at " << cut;
    const ReadRequest read = readIn(bytes, 1, HttpServer::kRequestLimits);
    EXPECT_EQ(std::holds_alternative<int>(read) ? std::get<int>(read) : 0, status) << bytes.size() << " by 1";
  }
}

}  // namespace
}  // namespace server
