// The one way to the servers: it posts orders and announces their replies, and knows nothing of what they
// mean.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Order.h"

namespace engine {
class Events;
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace app {

/// A shown request brings the loading box while it is under way, and a tip if it fails.
enum class Request : bool { Silent, Shown };

/// Raised right after a request has left.
struct EvtHttpSend {
  Request _show;
};

/// Raised exactly once for each request, and heard by every listening view, whoever sent it.
struct EvtHttpCB {
  std::optional<protocol::JsonDocument> _usedata;  ///< Nothing when no usable reply came.
  std::string _order;
  Request _show;

  template <class Reply>
  std::optional<Reply> as() const {
    if (!_usedata) return std::nullopt;
    return protocol::decode<Reply>(_usedata->reader());
  }
};

class HttpNet {
public:
  /// Orders go to the login server unless they name another address. Both addresses are the player's
  /// choice; every other one has been handed out by a server's reply.
  HttpNet(engine::HttpClient& client, engine::Events& events, std::string loginUrl,
          std::string updateUrl = {})
      : client_(client), events_(events), initUrl_(std::move(loginUrl)), updateUrl_(std::move(updateUrl)) {}

  /// The address is `url`, or the login server's, directly followed by the order's name. Where the login
  /// server's address is https, an order for a plain http address that a reply has handed out never leaves:
  /// it carries the token, which must not travel in the clear. One console line says so, and the order fails
  /// as if its server could not be reached.
  void send(std::string_view order, std::string_view body, std::string_view method = "POST",
            std::optional<std::string_view> url = {}, Request show = Request::Shown);

  template <class Order>
  void send(std::string_view url, const typename Order::Request& body, Request show = Request::Shown) {
    send(Order::kName, protocol::toJsonText(body), "POST", url, show);
  }

  /// Raises the replies that have come, and the failures of the orders that were refused, after their
  /// sending as every reply is.
  void poll();

private:
  struct Refused {
    std::string order;
    Request show;
  };

  bool isRefused(std::string_view url) const;
  void complete(const std::string& order, const std::string& url, Request show,
                const engine::HttpResponse& response);
  /// Once for each server and change of reason, so that a server that is polled does not fill the console.
  void tellWhy(const std::string& address, const std::string& reason);

  engine::HttpClient& client_;
  engine::Events& events_;
  std::string initUrl_;
  std::string updateUrl_;
  std::vector<Refused> refused_;
  std::map<std::string, std::string> reasons_;  ///< Why each server gave no answer last, if it did not.
  /// The client outlives this object; completions that come too late find it gone.
  std::shared_ptr<HttpNet*> self_ = std::make_shared<HttpNet*>(this);
};

}  // namespace app
