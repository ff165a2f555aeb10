#include "app/views/lobby/RoomJoining.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "app/views/common/CueBack.h"

namespace app::lobby {
namespace {

using protocol::Flag;
using protocol::JointGame;
using protocol::PlayKind;

void enterRoom(MyApp& app, const JointGame::Reply& reply) {
  app.netData().setRoom(reply);
  if (reply.playID == PlayKind::Slots) app.run(screen::kSlotLoading);
  if (reply.playID == PlayKind::Roulette) app.run(screen::kRouletteLoading);
}

}  // namespace

void answerJoins(View& screen) {
  screen.onOutcome<JointGame>([&screen](const std::optional<JointGame::Reply>& reply) {
    if (!reply) return;
    if (reply->ok()) return enterRoom(screen.getApp(), *reply);
    if (reply->flag == Flag::CannotPayEntry || reply->flag == Flag::LevelTooLow)
      screen.open<CueBack>().showFlag(reply->flag);
  });
}

}  // namespace app::lobby
