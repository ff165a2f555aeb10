#include "server/slots/SlotTables.h"

#include "protocol/Table.h"

namespace server::slots {

SlotTables SlotTables::load(const std::filesystem::path& resFolder) {
  const auto fill = [&resFolder](auto& table, const char* file) {
    protocol::read(protocol::loadJson(resFolder / file).reader(), table);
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
