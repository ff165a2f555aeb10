#include "protocol/Wire.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <new>

#define ZLIB_CONST
#include <zlib.h>

#include "protocol/Base64.h"

namespace protocol {
namespace {

constexpr const char* kEncryptHeader = "Original-Encrypt";
constexpr const char* kBase64 = "b";
constexpr const char* kEncodingHeader = "Original-Encoding";
constexpr const char* kDeflated = "2";
constexpr std::string_view kDeflatedOrder = "bet";

std::string deflated(std::string_view bytes) {
  uLongf size = compressBound(bytes.size());
  std::string stream(size, '\0');
  const int result = compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
                               reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), Z_BEST_SPEED);
  if (result != Z_OK) throw std::bad_alloc();
  stream.resize(size);
  return stream;
}

std::optional<std::string> inflated(std::string_view bytes, std::size_t largest) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> finish(&stream, inflateEnd);
  stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());

  std::string text;
  std::array<char, 16384> chunk{};
  for (int result = Z_OK; result != Z_STREAM_END;) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = chunk.size();
    result = inflate(&stream, Z_NO_FLUSH);
    if ((result != Z_OK && result != Z_STREAM_END) || stream.total_out > largest) return std::nullopt;
    text.append(chunk.data(), chunk.size() - stream.avail_out);
  }
  return text;
}

std::optional<JsonDocument> decodeObject(std::string_view body, bool isDeflated, std::size_t largest) {
  if (body.size() > largest) return std::nullopt;
  // Servers that print their reply end it with a line break.
  auto text = fromBase64(body.substr(0, body.find_last_not_of("\r\n") + 1));
  if (text && isDeflated) text = inflated(*text, largest);
  if (!text) return std::nullopt;
  auto document = JsonDocument::parse(*text);
  if (!document || !document->reader().isObject()) return std::nullopt;
  return document;
}

bool isSameHeaderName(std::string_view a, std::string_view b) {
  const auto lower = [](unsigned char letter) { return std::tolower(letter); };
  return std::ranges::equal(a, b, {}, lower, lower);
}

}  // namespace

WireRequest encodeRequest(std::string_view order, std::string_view json) {
  if (order != kDeflatedOrder || json.empty()) return {{{kEncryptHeader, kBase64}}, toBase64(json)};
  return {{{kEncryptHeader, kBase64}, {kEncodingHeader, kDeflated}}, toBase64(deflated(json))};
}

std::string encodeReply(std::string_view json) {
  return toBase64(deflated(json));
}

std::optional<JsonDocument> decodeRequest(const Headers& headers, std::string_view body) {
  if (body.empty()) return JsonDocument::parse("{}");
  return decodeObject(body,
                      std::ranges::any_of(headers,
                                          [](const auto& header) {
                                            return isSameHeaderName(header.first, kEncodingHeader) &&
                                                   header.second == kDeflated;
                                          }),
                      kLargestOrderBody);
}

std::optional<JsonDocument> decodeReply(std::string_view body) {
  return decodeObject(body, /*isDeflated=*/true, kLargestBody);
}

}  // namespace protocol
