/*
 * Cuts loose text into pieces and values, and writes values back as text; words() builds on
 * split().
 */
#include "bake/paint/Words.h"

#include <algorithm>

namespace bake::paint {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t start = 0; start < text.size();) {
    // Without a further separator the piece runs to the end, and `end + 1` then stops the loop:
    // "a, ,b" at ',' gives "a" and "b".
    const size_t end = std::min(text.find(separator, start), text.size());
    const std::string_view piece = text.substr(start, end - start);
    if (const auto first = piece.find_first_not_of(' '); first != std::string_view::npos) {
      pieces.emplace_back(piece.substr(first, piece.find_last_not_of(' ') - first + 1));
    }
    start = end + 1;
  }
  return pieces;
}

Value::List words(const Value& value) {
  if (value.isList() || value.isNull()) return value.items();
  Value::List items;
  for (const std::string& word : split(value.text(), ' ')) items.push_back(Value::parse(word, value.where()));
  return items;
}

std::string spelled(const Value& value) {
  if (!value.isList() && !value.isNull()) return value.text();
  std::string text;
  // Nested lists come out flat: [1, [2, 3]] gives "1 2 3".
  for (const Value& item : value.items()) text += (text.empty() ? "" : " ") + spelled(item);
  return text;
}

}  // namespace bake::paint
