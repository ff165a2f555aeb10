// The keys with which a developer tries the lobby's effects and orders.
#pragma once

#include "engine/ports/Input.h"

namespace app::lobby {

class MainScene;

void onDebugKey(MainScene& lobby, engine::Key key);

}  // namespace app::lobby
