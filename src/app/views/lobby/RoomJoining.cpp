/*
 * Registers one handler for the answers to a join: an accepted one enters the room, a refusal over
 * the entry cost or the level opens a prompt, and a missing reply or another flag does nothing
 * here.
 */
#include "app/views/lobby/RoomJoining.h"

#include "app/MyApp.h"
#include "app/views/Rooms.h"
#include "app/views/common/CueBack.h"

namespace app::lobby {

using protocol::Flag;
using protocol::JointGame;

void answerJoins(View& screen) {
  screen.onOutcome<JointGame>([&screen](const std::optional<JointGame::Reply>& reply) {
    if (!reply) return;
    if (reply->ok()) return enterRoom(screen, *reply, reply->playID);
    if (reply->flag == Flag::CannotPayEntry || reply->flag == Flag::LevelTooLow)
      screen.open<CueBack>().showFlag(reply->flag);
  });
}

}  // namespace app::lobby
