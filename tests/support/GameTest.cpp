/*
 * Drives the game for the tests and reads back what its transcript recorded. Steps wait for a
 * screen or for a quiet line, not for a fixed time alone, and sounds are matched by file name
 * without their folders.
 */
#include "support/GameTest.h"

#include "app/views/Screens.h"
#include "drive/Script.h"

namespace support {

void GameTest::TearDown() {
  // A missing resource passes only if the test has allowed it; an allowed one need not be missing.
  EXPECT_THAT(game.stage().assets().missing(), testing::IsSubsetOf(allowedMissing_));
  EXPECT_THAT(game.stage().brokenLayouts().faults(), testing::IsEmpty());
}

void GameTest::script(std::string_view lines) {
  drive::runScript(game, lines);
}

void GameTest::enterLobby() {
  // Patched before the sign-in, so that the entry reply keeps the calendar shut.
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
  // A name without a slash stays whole, since npos + 1 is 0.
  for (std::string& file : files) file.erase(0, file.rfind('/') + 1);
  return files;
}

namespace {

// The slash keeps "win.mp3" from matching "bigwin.mp3".
bool isFile(const drive::Transcript::Entry& entry, std::string_view file) {
  return entry.name.size() > file.size() && entry.name.ends_with(file) &&
         entry.name[entry.name.size() - file.size() - 1] == '/';
}

}  // namespace

std::vector<GameTest::Span> GameTest::looped(std::string_view file) {
  std::vector<Span> spans;
  for (const drive::Transcript::Entry& entry : game.transcript().entries()) {
    if (!isFile(entry, file)) continue;
    if (entry.kind == Kind::Sound) {
      if (!entry.has(drive::Transcript::kLoop))
        throw std::runtime_error(std::string(file) + " is not looped");
      spans.push_back({entry.t});
    }
    if (entry.kind == Kind::Stop) {
      // A stop closes the earliest span still open, the one whose end is -1. With none open, the
      // sound was stopped without a start to match.
      const auto open = std::ranges::find(spans, -1.0, &Span::to);
      if (open == spans.end()) throw std::runtime_error(std::string(file) + " stopped twice");
      open->to = entry.t;
    }
  }
  return spans;
}

double GameTest::lastHeard(std::string_view file) {
  double t = -1;
  for (const drive::Transcript::Entry& entry : game.transcript().entries())
    if (entry.kind == Kind::Sound && isFile(entry, file)) t = entry.t;
  return t;
}

// Turns a null into an exception, so that the lastRequest family can read the entry unchecked.
const drive::Transcript::Entry& GameTest::last(Kind kind, std::string_view name) {
  const auto* entry = game.transcript().last(kind, name);
  if (!entry) throw std::runtime_error("the transcript has no " + std::string(name));
  return *entry;
}

}  // namespace support
