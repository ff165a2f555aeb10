// Standard base64, padded and without line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

inline constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(std::string_view bytes);
/// Nothing for a symbol outside the alphabet, misplaced padding or a length that is no multiple of four.
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace protocol
