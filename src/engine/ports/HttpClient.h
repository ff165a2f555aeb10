// The port through which requests leave without blocking a frame.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::size_t maxReplyBytes = std::size_t{8} << 20;
  int timeoutMilliseconds = 15'000;
  /// Where not 0, a transfer that moves less than a kilobyte a second for so many seconds in a row ends as
  /// timed out, whatever time it has left.
  int stallSeconds = 0;
  /// Where given, the body of a reply goes to it piece by piece as it comes, from the client's own thread,
  /// and the response's body stays empty. False from it ends the request as too long. It is let go before
  /// the request's completion is called.
  std::function<bool(std::string_view piece)> receiveBody;
};

struct HttpResponse {
  int status = 0;  ///< 0 when no whole answer came: unreachable, timed out, cut off or too long.
  std::string body;
  int errorCode = 0;  ///< The client's own code for a status of 0.
  std::string error;
};

class HttpClient {
public:
  using Completion = std::function<void(HttpResponse)>;
  virtual ~HttpClient() = default;

  /// `done` is called exactly once, from a later `poll`, and may send further requests.
  virtual void send(HttpRequest request, Completion done) = 0;
  virtual void poll() = 0;
};

}  // namespace engine
