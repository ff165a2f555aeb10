#include "platform/net/Transfer.h"

#include <cerrno>

#include <fmt/core.h>

namespace platform {
namespace {

constexpr long kMaxRedirects = 5;
/// Below this a transfer is stalled rather than slow.
constexpr long kStalledBytesPerSecond = 1024;

/// In the player's words where there are some; libcurl's own words otherwise.
std::string reasonFor(CURLcode result, long systemError) {
  switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST: return "host not found";
    case CURLE_COULDNT_RESOLVE_PROXY: return "proxy not found";
    case CURLE_OPERATION_TIMEDOUT: return "timed out";
    case CURLE_COULDNT_CONNECT:
      if (systemError == ECONNREFUSED) return "connection refused";
      if (systemError == ENETUNREACH || systemError == EHOSTUNREACH) return "network unreachable";
      return "cannot connect";
    default: return curl_easy_strerror(result);
  }
}

}  // namespace

// Certificates and host names are verified, as libcurl does unless it is told not to.
Transfer::Transfer(engine::HttpRequest request, const SocketRoute* route)
    : request_(std::move(request)), handle_(curl_easy_init()) {
  setAddress(route);
  setMethodAndBody();
  setHeaders();
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_TIMEOUT_MS, long{request_.timeoutMilliseconds});
  if (request_.stallSeconds > 0) {
    set(CURLOPT_LOW_SPEED_LIMIT, kStalledBytesPerSecond);
    set(CURLOPT_LOW_SPEED_TIME, long{request_.stallSeconds});
  }
  // A name server that does not answer must not hold up the other requests, or the game's end.
  set(CURLOPT_QUICK_EXIT, 1L);
  set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
  set(CURLOPT_WRITEDATA, this);
}

engine::HttpResponse Transfer::finish(CURLcode result) {
  if (result == CURLE_WRITE_ERROR) result = CURLE_FILESIZE_EXCEEDED;  // `receive` refuses nothing else.
  if (result != CURLE_OK) {
    long systemError = 0;
    curl_easy_getinfo(handle(), CURLINFO_OS_ERRNO, &systemError);
    return {.errorCode = result, .error = reasonFor(result, systemError)};
  }
  long status = 0;
  curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
  return {.status = static_cast<int>(status), .body = std::move(reply_)};
}

void Transfer::setAddress(const SocketRoute* route) {
  const std::string& url = request_.url;
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  const bool isRouted = route && url.starts_with(route->address);
  if (isRouted) set(CURLOPT_UNIX_SOCKET_PATH, route->socket.c_str());
  // The desktop's proxy cannot reach the local server.
  if (isRouted || url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:"))
    set(CURLOPT_PROXY, "");
  // Only downloads are redirected: an order holds a token, which goes nowhere but to its own server.
  if (request_.method != "GET") return;
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_REDIR_PROTOCOLS_STR, url.starts_with("https:") ? "https" : "http,https");
}

void Transfer::setMethodAndBody() {
  if (request_.method == "GET") return;
  set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
  set(CURLOPT_POSTFIELDS, request_.body.data());
  set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
}

void Transfer::setHeaders() {
  const auto add = [this](const std::string& line) {
    headers_.reset(curl_slist_append(headers_.release(), line.c_str()));
  };
  // Without a value these withdraw libcurl's own, which would call the body a form and wait before it.
  add("Content-Type:");
  add("Expect:");
  for (const auto& [name, value] : request_.headers) add(fmt::format("{}: {}", name, value));
  set(CURLOPT_HTTPHEADER, headers_.get());
}

std::size_t Transfer::receive(char* bytes, std::size_t, std::size_t count, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  if (transfer.received_ + count > transfer.request_.maxReplyBytes) return 0;
  transfer.received_ += count;
  if (const auto& receiveBody = transfer.request_.receiveBody) return receiveBody({bytes, count}) ? count : 0;
  transfer.reply_.append(bytes, count);
  return count;
}

}  // namespace platform
