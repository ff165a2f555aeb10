// The encoding of stored records: base64 over an alphabet of our own. It hides nothing from a determined
// reader.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app::ExBase64 {

std::string encode(std::string_view text);
/// Nothing for a symbol outside the alphabet or a length that is no multiple of four.
std::optional<std::string> decode(std::string_view text);

}  // namespace app::ExBase64
