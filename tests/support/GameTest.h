// The fixture of journeys: the real client and the local server, played through the driver.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "app/MyApp.h"
#include "drive/Driver.h"
#include "protocol/Record.h"
#include "server/LocalServer.h"

namespace support {

/// A test fails if the game has asked for a resource that it does not have.
class GameTest : public testing::Test {
protected:
  explicit GameTest(drive::Options options = {}) : game(std::move(options)) {}
  void TearDown() override;

  void script(std::string_view lines);
  /// For a test of a game that lacks something on purpose.
  void allowMissing(std::string name) { allowedMissing_.insert(std::move(name)); }

  /// Signs in as a guest and enters the lobby, which opens no calendar.
  void enterLobby();
  /// From the lobby, as a tap on the game's tile would; waits for the room's screen.
  void joinGame(int gameId, std::string_view screen);

  app::NetData& netData() { return game.app().netData(); }
  app::User& user() { return game.app().user(); }
  /// Opens a box on the running screen, for boxes that have no door.
  template <class Box>
  Box& open(int z = 100) {
    mvc::ViewBase& screen = *game.app().runningView();
    return screen.addChild(screen.createBox<Box>(), z);
  }

  /// The signed-in player as the server has them.
  server::Player serverPlayer() { return game.server().player(netData().mAccount); }
  void editPlayer(const std::function<void(server::Player&)>& edit) {
    game.server().editPlayer(netData().mAccount, edit);
  }

  // What has happened since the start, or since `forget`.
  void forget() { game.transcript().clear(); }
  std::vector<std::string> requests() { return game.transcript().names(Kind::Request); }
  std::size_t sent(std::string_view order) { return game.transcript().count(Kind::Request, order); }
  std::vector<std::string> hostCalls() { return game.transcript().names(Kind::Host); }
  /// By file name, without folders.
  std::vector<std::string> sounds();
  /// When a looped sound, by file name, started and stopped; a stop of -1 while it still sounds.
  struct Span {
    double from = 0;
    double to = -1;
  };
  std::vector<Span> looped(std::string_view file);
  /// When the sound was last started; -1 if it never was.
  double lastHeard(std::string_view file);

  /// These two throw when there is none.
  template <class Order>
  typename Order::Request lastRequest() {
    return protocol::decode<typename Order::Request>(last(Kind::Request, Order::kName).body.reader());
  }
  template <class Order>
  typename Order::Reply lastReply() {
    return protocol::decode<typename Order::Reply>(last(Kind::Reply, Order::kName).body.reader());
  }
  std::vector<std::string> lastHostArgs(std::string_view method) { return last(Kind::Host, method).args; }

  drive::Driver game;

private:
  using Kind = drive::Transcript::Kind;

  std::set<std::string> allowedMissing_;

  const drive::Transcript::Entry& last(Kind kind, std::string_view name);
};

/// The same without a phone's host.
class DesktopGameTest : public GameTest {
protected:
  DesktopGameTest() : GameTest({.phone = false}) {}
};

}  // namespace support
