#include "support/GameTest.h"

#include "app/views/Screens.h"
#include "drive/Script.h"

namespace support {

void GameTest::TearDown() {
  EXPECT_THAT(game.stage().assets().missing(), testing::IsSubsetOf(allowedMissing_));
}

void GameTest::script(std::string_view lines) {
  drive::runScript(game, lines);
}

void GameTest::enterLobby() {
  game.line().patch("entry", R"({"isSign": 0})");
  game.untilShown("touristBtn");
  game.wait(0.2);
  game.tap("touristBtn");
  game.untilScreen(app::screen::kLobby);
  game.until([this] { return game.line().isIdle(); }, "the lobby's first replies");
}

void GameTest::joinGame(int gameId, std::string_view screen) {
  netData().sendJointGame(gameId, protocol::PlayKind::Slots);
  game.untilScreen(screen);
}

std::vector<std::string> GameTest::sounds() {
  std::vector<std::string> files = game.transcript().names(Kind::Sound);
  for (std::string& file : files) file.erase(0, file.rfind('/') + 1);
  return files;
}

const drive::Transcript::Entry& GameTest::last(Kind kind, std::string_view name) {
  const auto* entry = game.transcript().last(kind, name);
  if (!entry) throw std::runtime_error("the transcript has no " + std::string(name));
  return *entry;
}

}  // namespace support
