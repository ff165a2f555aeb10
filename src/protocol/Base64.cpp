#include "protocol/Base64.h"

#include <array>

#include <openssl/evp.h>

namespace protocol {
namespace {

/// Whether each is a symbol of the alphabet, a byte at a time: a search of the alphabet for each would take
/// milliseconds over a large body.
bool isAllSymbols(std::string_view text) {
  static const auto kIsSymbol = [] {
    std::array<bool, 256> isSymbol{};
    for (const char symbol : kBase64Alphabet) isSymbol[static_cast<unsigned char>(symbol)] = true;
    return isSymbol;
  }();
  for (const char byte : text) {
    if (!kIsSymbol[static_cast<unsigned char>(byte)]) return false;
  }
  return true;
}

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
  if (text.size() % 4 != 0 || !isAllSymbols(symbols)) {
    return std::nullopt;
  }
  std::string bytes(text.size() / 4 * 3, '\0');
  if (EVP_DecodeBlock(roomIn(bytes), bytesOf(text), static_cast<int>(text.size())) < 0) return std::nullopt;
  bytes.erase(bytes.size() - padding);
  return bytes;
}

}  // namespace protocol
