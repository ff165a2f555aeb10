// The whole game server, without sockets: bytes of an order in, bytes of its reply out.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Wire.h"
#include "server/frame/Options.h"
#include "server/frame/Router.h"
#include "server/players/Player.h"

namespace server {

class Feature;
class Hall;

struct Response {
  int status = 0;
  std::string body;
};

/// Serves one caller at a time.
class LocalServer {
public:
  /// Throws std::runtime_error when a table or the database cannot be read.
  explicit LocalServer(Options options);
  ~LocalServer();

  /// Where the login, update and lobby orders go.
  std::string apiAddress() const;

  /// An order taken from its bytes, to be answered.
  struct Order {
    std::string target;
    const Router::Route* route = nullptr;           ///< None for an unknown order.
    std::optional<protocol::JsonDocument> request;  ///< None for a body that cannot be read.
  };

  /// `target` is a path such as "/api/entry", or a whole address that this server handed out.
  Response handle(std::string_view target, const protocol::Headers& headers, std::string_view body);
  /// The two halves of `handle`. Reading an order needs nothing that answering one changes, so that a large
  /// body is read while others are answered.
  Order read(std::string_view target, const protocol::Headers& headers, std::string_view body) const;
  Response answer(const Order& order);

  /// Ways behind the counter, for tests and tools. An unknown account throws std::runtime_error.
  Player player(std::string_view account);
  void editPlayer(std::string_view account, const std::function<void(Player&)>& edit);
  void transact(const std::function<void(Hall&)>& work);

private:
  std::string_view pathOf(std::string_view target) const;

  std::unique_ptr<Hall> hall_;
  std::vector<std::unique_ptr<Feature>> features_;
};

}  // namespace server
