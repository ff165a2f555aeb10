// How the game finds what its tables name, column by column, for the check that an update leaves nothing
// that they name missing.
#pragma once

#include <vector>

#include "engine/assets/Names.h"

namespace app {

std::vector<engine::TableColumn> tableNames();

}  // namespace app
