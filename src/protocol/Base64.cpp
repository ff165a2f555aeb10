#include "protocol/Base64.h"

#include <openssl/evp.h>

namespace protocol {
namespace {

const unsigned char* bytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* roomIn(std::string& text) {
  return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace

std::string toBase64(std::string_view bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(roomIn(text), bytesOf(bytes), static_cast<int>(bytes.size()));
  return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
  if (text.empty()) return std::string();
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  // OpenSSL would take padding anywhere and skip blanks at the ends.
  const std::string_view symbols = text.substr(0, text.size() - padding);
  if (text.size() % 4 != 0 || symbols.find_first_not_of(kBase64Alphabet) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string bytes(text.size() / 4 * 3, '\0');
  if (EVP_DecodeBlock(roomIn(bytes), bytesOf(text), static_cast<int>(text.size())) < 0) return std::nullopt;
  bytes.erase(bytes.size() - padding);
  return bytes;
}

}  // namespace protocol
