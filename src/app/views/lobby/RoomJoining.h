// The answer to "jointGame", which the lobby and the kicked-out screen have in common.
#pragma once

namespace app {
class View;
}

namespace app::lobby {

/// From now on `screen` leaves for the room of an accepted join and explains a refused one, whoever asked.
void answerJoins(View& screen);

}  // namespace app::lobby
