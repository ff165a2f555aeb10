// A seeded server on a clock that the test moves, spoken to in typed orders through the wire codec.
#pragma once

#include <chrono>
#include <concepts>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "protocol/Lobby.h"
#include "server/LocalServer.h"

namespace server {

/// What a signed-in client holds.
struct Session {
  std::string account;
  std::string password;
  std::string token;
  std::string roomUrl;
  std::int64_t roomID = 0;
};

/// Each test starts with a new guest, `me`, in the lobby.
class ServerFixture : public testing::Test {
protected:
  /// Monday, 5 January 2026, noon UTC.
  static constexpr Milliseconds kStart = 1'767'614'400'000;

  ServerFixture();
  ~ServerFixture() override;

  /// Sends an order with the account, the token and the room filled in: `call<JointGame>({{}, 3})`.
  template <class Order>
  typename Order::Reply call(typename Order::Request request = {}) {
    return callAs<Order>(me, std::move(request));
  }

  template <class Order>
  typename Order::Reply callAs(const Session& session, typename Order::Request request = {}) {
    using Request = typename Order::Request;
    std::string address = server().apiAddress();
    if constexpr (std::derived_from<Request, protocol::SignedRequest>) {
      request.account = session.account;
      request.token = session.token;
    }
    if constexpr (std::derived_from<Request, protocol::RoomRequest>) {
      request.roomID = session.roomID;
      address = session.roomUrl;
    }
    const auto reply = post(address, Order::kName, protocol::toJsonText(request));
    return protocol::decode<typename Order::Reply>(reply.reader());
  }

  /// Throws unless the reply is delivered.
  protocol::JsonDocument post(const std::string& address, std::string_view order, std::string_view json);

  Session signInGuest(const std::string& device);
  /// These keep the new token, or the room, in the session.
  protocol::Entry::Reply enter(Session& session);
  protocol::JointGame::Reply join(Session& session, int gameId);
  protocol::JointGame::Reply join(int gameId) { return join(me, gameId); }

  Player player() { return server().player(me.account); }
  void editPlayer(const std::function<void(Player&)>& edit) { server().editPlayer(me.account, edit); }

  void wait(std::chrono::milliseconds time) { now += time.count(); }
  /// A new server on the same data. Sessions stay good.
  void restart();
  LocalServer& server() { return *server_; }

  const std::filesystem::path dataFolder;
  Milliseconds now = kStart;
  /// For the next restart.
  std::uint64_t seed = 1;
  Session me;

private:
  std::unique_ptr<LocalServer> server_;
};

/// A new, empty folder, which the caller removes.
std::filesystem::path makeScratchFolder();

}  // namespace server
