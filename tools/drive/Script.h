// The driver's script language: one command to a line; docs/driver.md lists them.
#pragma once

#include <string_view>

namespace drive {

class Driver;

/// Stops at the first command that fails, or that makes the game ask for a resource that it does not have,
/// with a std::runtime_error that names the line.
void runScript(Driver& driver, std::string_view script);

}  // namespace drive
