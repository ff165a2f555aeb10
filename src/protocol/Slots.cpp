/*
 * Looks up a spin's symbols with bounds checks, so that a missing cell reads as empty text, and
 * converts the grid to and from JSON.
 */
#include "protocol/Slots.h"

#include <algorithm>
#include <utility>

namespace protocol {
namespace slots {

std::string SymbolGrid::at(int row, int reel) const {
  if (row < 0 || std::cmp_greater_equal(row, rows.size())) return {};
  // Safe to index only because the row has passed the check above; rows may differ in length.
  if (reel < 0 || std::cmp_greater_equal(reel, rows[row].size())) return {};
  return rows[row][reel];
}

std::vector<std::string> SymbolGrid::column(int reel) const {
  std::vector<std::string> symbols;
  for (int row = 0; row < kRows; ++row) symbols.push_back(at(row, reel));
  return symbols;
}

int SymbolGrid::count(std::string_view symbol) const {
  int found = 0;
  // Cells outside the kRows by kReels window are not counted.
  for (int reel = 0; reel < kReels; ++reel)
    found += static_cast<int>(std::ranges::count(column(reel), symbol));
  return found;
}

}  // namespace slots

bool Codec<slots::SymbolGrid>::read(JsonReader json, slots::SymbolGrid& grid) {
  return protocol::read(json, grid.rows);
}

void Codec<slots::SymbolGrid>::write(JsonWriter json, const slots::SymbolGrid& grid) {
  if (!grid.sendAsNumbers) return protocol::write(json, grid.rows);
  json.makeArray();
  for (const auto& row : grid.rows) {
    JsonWriter cells = json.append();
    cells.makeArray();
    // Text "12" goes out as the number 12; std::stoi throws on an empty or non-numeric id.
    for (const std::string& symbol : row) cells.append().integer(std::stoi(symbol));
  }
}

}  // namespace protocol
