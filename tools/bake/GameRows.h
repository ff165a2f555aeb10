// Checks each row of the tables that make up the games, as a content author writes them: keys that no reader
// knows, names of sets that do not exist, a game given twice, and values that the game cannot show or pay.
#pragma once

#include "bake/core/Sources.h"

namespace bake {

/// Notes one error for the first fault of each row, at its line, naming the game. It comes before every other
/// check, for those read the rows as they stand and would only see what follows from the fault.
void checkGameRows(const Sources& sources, Errors& errors);

}  // namespace bake
