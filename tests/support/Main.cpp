// The main function of every test program. Before any test and any thread, the process is told to do without
// a session bus where the desktop runs none: SDL's sound and video would otherwise have the bus library start
// one, which writes into the home folder and outlives the tests. Here, no fixture that opens them can forget
// it.

#include <gmock/gmock.h>

#include "base/SessionBus.h"

int main(int argc, char** argv) {
  base::doWithoutStartingASessionBus();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
