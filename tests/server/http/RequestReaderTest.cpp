#include <gtest/gtest.h>

#include "server/http/RequestReader.h"

namespace server {
namespace {

constexpr RequestReader::Limits kLimits{.largestHead = 512, .largestBody = 2048, .largestRequest = 3072};

/// The request or refusal that `bytes` make, given `piece` bytes at a time.
ReadRequest readIn(std::string_view bytes, std::size_t piece) {
  RequestReader reader(kLimits);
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

}  // namespace
}  // namespace server
