// Counts how often a feature is used on this device.
#pragma once

#include <string>
#include <string_view>

#include "app/MyApp.h"

namespace app {

/// Raises the counter of that name, and sends the analytics event of that name with the new count.
inline void countUse(MyApp& app, std::string_view name) {
  app.host().setFlurryMsg(name, std::to_string(app.config().raiseCounter(name)));
}

}  // namespace app
