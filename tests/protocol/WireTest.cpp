#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "protocol/Base64.h"
#include "protocol/Wire.h"

// Client and server share the codec, so these tests hold it against bytes that other tools made.

namespace protocol {
namespace {

const Headers kPlain{{"Original-Encrypt", "b"}};
const Headers kDeflated{{"Original-Encrypt", "b"}, {"Original-Encoding", "2"}};

std::string textOf(const std::optional<JsonDocument>& document) {
  return document ? document->text() : "nothing";
}

std::string unpackWithZlib(const std::string& body) {
  const std::string stream = fromBase64(body).value();
  std::string text(100, '\0');
  uLongf size = text.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                       reinterpret_cast<const Bytef*>(stream.data()), stream.size()),
            Z_OK);
  return text.substr(0, size);
}

TEST(Base64, AgreesWithTheStandard) {
  const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foobar", "Zm9vYmFy"},
                                                       {std::string("\xFB\xFF\xFE\0", 4), "+//+AA=="}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(toBase64(bytes), text);
    EXPECT_EQ(fromBase64(text), bytes);
  }
  for (const char* text : {"Zg", "Zg=a", "Z===", "====", "Zg==Zg==", "Zm-_", "    Zm9v"}) {
    EXPECT_EQ(fromBase64(text), std::nullopt) << text;
  }
}

TEST(Wire, DeflatesEveryReplyButOfTheRequestsOnlyTheBet) {
  for (const char* order : {"entry", "Bet", "getBetInfo"}) {
    const WireRequest request = encodeRequest(order, R"({"rate":2})");
    EXPECT_EQ(request.headers, kPlain) << order;
    EXPECT_EQ(request.body, "eyJyYXRlIjoyfQ==") << order;
  }
  const WireRequest bet = encodeRequest("bet", R"({"rate":2})");
  EXPECT_EQ(bet.headers, kDeflated);
  EXPECT_EQ(unpackWithZlib(bet.body), R"({"rate":2})");
  EXPECT_EQ(encodeRequest("entry", "").body, "");
  EXPECT_EQ(unpackWithZlib(encodeReply(R"({"flag":0})")), R"({"flag":0})");
}

TEST(Wire, ReadsARequestAsItsHeadersSay) {
  const char* deflated = "eNqrVipKLElVsjKqBQATCQNV";
  EXPECT_EQ(textOf(decodeRequest(kPlain, "eyJyYXRlIjoyfQ==")), R"({"rate":2})");
  EXPECT_EQ(textOf(decodeRequest({{"original-encoding", "2"}}, deflated)), R"({"rate":2})");
  EXPECT_EQ(textOf(decodeRequest(kPlain, "")), "{}");
  EXPECT_EQ(textOf(decodeRequest(kPlain, deflated)), "nothing");
}

TEST(Wire, ReadsAReplyOnlyIfItIsAWholeObject) {
  const std::string good = "eNqrVkrLSUxXsjLQUcotBtJKh1cq1QIASEAG4g==";
  EXPECT_EQ(textOf(decodeReply(good)), R"({"flag":0,"msg":"é"})");
  EXPECT_TRUE(decodeReply(good + "\r\n"));

  const std::pair<const char*, std::string> damaged[] = {
      {"empty", ""},
      {"a zero byte", std::string(4, '\0') + good},
      {"not deflated", "eyJmbGFnIjowfQ=="},
      {"cut short", "eJyrVkrLSUxXsjLQUcotBtJKh1cq1QIASA=="},
      {"not JSON", "eNqzySjJzbEDAAejAjA="},
      {"a list", "eNqLNowFAAHTAOo="},
  };
  for (const auto& [what, body] : damaged) EXPECT_FALSE(decodeReply(body)) << what;
}

TEST(Wire, RefusesWhatIsTooLargeAsSentOrAsInflated) {
  const std::string largest = "{}" + std::string(kLargestBody - 2, ' ');
  EXPECT_TRUE(decodeReply(encodeReply(largest)));
  EXPECT_FALSE(decodeReply(encodeReply(largest + " ")));
  // An order of the largest size inflates to no more than that.
  const std::string order = "{}" + std::string(kLargestOrderBody - 2, ' ');
  const Headers deflated = encodeRequest("bet", "{}").headers;
  EXPECT_TRUE(decodeRequest(deflated, encodeRequest("bet", order).body));
  EXPECT_FALSE(decodeRequest(deflated, encodeRequest("bet", order + " ").body));
  EXPECT_FALSE(decodeRequest(kPlain, toBase64(order)));
}

}  // namespace
}  // namespace protocol
