// Whether the desktop runs a message bus for this user's session, and keeping the game from starting one.
#pragma once

namespace base {

/// False where the address is unset and nothing listens in the runtime folder, or where it is "disabled:".
bool hasSessionBus();

/// Where there is no bus, tells the libraries in this process, and the programs it starts, to do without
/// one: left alone, they start a bus of their own that outlives the game. Call it before any thread starts.
void doWithoutStartingASessionBus();

}  // namespace base
