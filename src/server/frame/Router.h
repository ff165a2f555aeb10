// Leads each order to its handler, as typed records.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "protocol/Order.h"
#include "server/frame/Refusal.h"
#include "server/players/Player.h"

namespace server {

/// The folder of an address under which a set of orders is served. Game rooms have doors of their own,
/// since their orders share names.
using Door = std::string_view;
inline constexpr Door kMainDoor = "api";

class Router {
public:
  using Route = std::function<void(protocol::JsonReader request, protocol::JsonWriter reply)>;
  /// Gives the sender of a signed request, or throws a Refusal.
  using Doorkeeper = std::function<Player&(const protocol::SignedRequest&)>;

  /// For a signed request the handler is `Reply(Player&, const Request&)` or `Reply(Player&)`, and runs only
  /// when the token is good; for any other it is `Reply(const Request&)`. Returning is success, with flag 0:
  /// a handler that fails throws a Refusal.
  template <class Order, class Handler>
  void on(Door door, Handler handler) {
    add(door, Order::kName, [this, handler](protocol::JsonReader json, protocol::JsonWriter out) {
      typename Order::Reply reply = invoke(handler, protocol::decode<typename Order::Request>(json));
      reply.flag = protocol::Flag::Ok;
      protocol::write(out, reply);
    });
  }

  template <class Order, class Handler>
  void on(Handler handler) {
    on<Order>(kMainDoor, std::move(handler));
  }

  void setDoorkeeper(Doorkeeper doorkeeper) { doorkeeper_ = std::move(doorkeeper); }

  /// The route of a path such as "/api/entry", or null.
  const Route* find(std::string_view path) const;

private:
  template <class Handler, class Request>
  auto invoke(const Handler& handler, const Request& request) const {
    if constexpr (!std::derived_from<Request, protocol::SignedRequest>) {
      return handler(request);
    } else if constexpr (std::invocable<const Handler&, Player&>) {
      return handler(doorkeeper_(request));
    } else {
      return handler(doorkeeper_(request), request);
    }
  }

  void add(Door door, std::string_view order, Route route);

  Doorkeeper doorkeeper_;
  std::map<std::string, Route, std::less<>> routes_;
};

}  // namespace server
