#include "app/gex/ExBase64.h"

#include "protocol/Base64.h"

namespace app::ExBase64 {
namespace {

/// Stored records can only be read with the alphabet that wrote them, so it must never change.
constexpr std::string_view kAlphabet = "SPINHALBCDEFGJKMOQRTUVWXYZ7531986420spinhalbcdefgjkmoqrtuvwxyz-_";
static_assert(kAlphabet.size() == protocol::kBase64Alphabet.size());

std::optional<std::string> translate(std::string_view text, std::string_view from, std::string_view to) {
  std::string result(text);
  for (char& symbol : result) {
    if (symbol == '=') continue;
    const std::size_t value = from.find(symbol);
    if (value == std::string_view::npos) return std::nullopt;
    symbol = to[value];
  }
  return result;
}

}  // namespace

std::string encode(std::string_view text) {
  return *translate(protocol::toBase64(text), protocol::kBase64Alphabet, kAlphabet);
}

std::optional<std::string> decode(std::string_view text) {
  const auto standard = translate(text, kAlphabet, protocol::kBase64Alphabet);
  return standard ? protocol::fromBase64(*standard) : std::nullopt;
}

}  // namespace app::ExBase64
