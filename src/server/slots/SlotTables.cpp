/*
 * Fills a SlotTables from JSON. load() only supplies a callback that fetches text from disk and
 * leaves the parsing to read(), so tables from files and tables handed over as text are decoded
 * alike.
 */
#include "server/slots/SlotTables.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "protocol/Table.h"

namespace server::slots {

SlotTables SlotTables::load(const std::filesystem::path& resFolder) {
  return read([&resFolder](const std::string& path) {
    std::ifstream file(resFolder / path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read the table " + (resFolder / path).string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  });
}

SlotTables SlotTables::read(const TableText& textOf) {
  // The path chooses the text, and the type of the member passed in chooses how its rows are
  // decoded. A text that does not parse throws, so the caller never gets a set that is only partly
  // filled.
  const auto fill = [&textOf](auto& table, const std::string& path) {
    const auto document = protocol::JsonDocument::parse(textOf(path));
    if (!document) throw std::runtime_error("cannot read the table " + path);
    protocol::read(document->reader(), table);
  };
  SlotTables tables;
  fill(tables.paylines, "gres/solt1/dat/lineConfig.json");
  fill(tables.paytables, "gres/solt1/dat/paytables.json");
  fill(tables.rewards, "gres/solt1/dat/rewardConfig.json");
  fill(tables.cardLevels, "gres/solt1/dat/cardLevels.json");
  fill(tables.machines, "server/slots/machines.json");
  fill(tables.room, "server/slots/rooms.json");
  fill(tables.tournament, "server/slots/tournament.json");
  return tables;
}

}  // namespace server::slots
