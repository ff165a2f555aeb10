// What reading HTTP's text takes in more than one place: its line ends, and names that are told apart
// regardless of case.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace server::http {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kHeadEnd = "\r\n\r\n";

/// Whether `text` is `lowerName`, in whatever case.
inline bool isNamed(std::string_view text, std::string_view lowerName) {
  return std::ranges::equal(text, lowerName,
                            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

/// Without the blanks around it.
inline std::string_view trimmed(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace server::http
