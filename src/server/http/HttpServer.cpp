#include "server/http/HttpServer.h"

#include <algorithm>
#include <stdexcept>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "server/http/HttpRequest.h"

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLoopback = "127.0.0.1";
/// Loopback is quick and a client sends each order at once, so these are generous; the asset updater fetches
/// its files one to a connection.
constexpr RequestGate::Limits kLimits{.wholeRequest = std::chrono::seconds(5),
                                      .wholeReply = std::chrono::seconds(20),
                                      .lingering = std::chrono::seconds(2),
                                      .request = HttpServer::kRequestLimits,
                                      .bodiesHeld = HttpServer::kBodiesHeld,
                                      .mostCallers = HttpServer::kMostCallers,
                                      .workers = 4};
/// Fewer would leave the updater's parallel downloads and the game's own orders nowhere.
constexpr std::size_t kFewestCallers = 16;
constexpr std::string_view kAssets = "/api/assets/";
constexpr std::size_t kLongestName = 255;
constexpr int kOk = 200;
constexpr int kNotFound = 404;
constexpr int kNotAllowed = 405;
constexpr int kFailed = 500;

std::string_view reasonOf(int status) {
  switch (status) {
    case kOk: return "OK";
    case HttpRequest::kMalformed: return "Bad Request";
    case kNotFound: return "Not Found";
    case kNotAllowed: return "Method Not Allowed";
    case HttpRequest::kTooLarge: return "Payload Too Large";
    case HttpRequest::kTargetTooLong: return "URI Too Long";
    case HttpRequest::kHeadTooLarge: return "Request Header Fields Too Large";
    case kFailed: return "Internal Server Error";
    default: return "Status";
  }
}

/// Every reply closes its connection: the client sends one order to a connection and rarely another soon.
std::string headOf(int status, std::uint64_t length) {
  const std::string_view allowed = status == kNotAllowed ? "Allow: GET, POST\r\n" : "";
  return fmt::format(
      "HTTP/1.1 {} {}\r\n{}Content-Type: application/octet-stream\r\nContent-Length: {}\r\n"
      "Connection: close\r\n\r\n",
      status, reasonOf(status), allowed, length);
}

RequestGate::Reply replyOf(int status, std::string_view body = {}) {
  return {.bytes = headOf(status, body.size()).append(body)};
}

/// Keeps a request inside the baked folder, and out of the server's own tables and hidden files.
bool isClientFile(const fs::path& name) {
  const auto isHidden = [](const fs::path& step) { return step.native().starts_with('.'); };
  return !name.empty() && name.is_relative() && *name.begin() != "server" &&
         name.native().find('\0') == std::string::npos && std::none_of(name.begin(), name.end(), isHidden);
}

RequestGate::Reply sendAsset(const fs::path& resFolder, std::string_view name) {
  if (name.empty() || name.size() > kLongestName || !isClientFile(name)) return replyOf(kNotFound);
  auto file = FileBody::of(resFolder / name);
  if (!file) return replyOf(kNotFound);
  const auto size = file->size();
  return {.bytes = headOf(kOk, size), .file = std::move(file)};
}

std::size_t openDescriptors() {
  std::error_code error;
  std::size_t count = 0;
  for (fs::directory_iterator entry("/proc/self/fd", error), end; !error && entry != end;
       entry.increment(error))
    ++count;
  return count;
}

/// Within the descriptors that the process may still open, a reserve set aside.
std::size_t affordableCallers() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kLimits.mostCallers;
  const std::size_t taken = openDescriptors() + HttpServer::kReservedDescriptors;
  const std::size_t left = limit.rlim_cur > taken ? limit.rlim_cur - taken : 0;
  return std::clamp(left, kFewestCallers, kLimits.mostCallers);
}

}  // namespace

/// One listening socket, bound before the server starts, since the server has to know its address.
class HttpServer::Listener {
public:
  explicit Listener(int wanted) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Without SO_REUSEPORT, no second server can share the port and take half of the orders.
    const int yes = 1;
    ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(wanted));
    ::inet_pton(AF_INET, kLoopback, &address.sin_addr);
    socklen_t size = sizeof address;
    // An updater fetches many files at once.
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        ::listen(socket_, SOMAXCONN) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      if (socket_ >= 0) ::close(socket_);
      throw std::runtime_error(fmt::format("cannot listen on {}:{}", kLoopback, wanted));
    }
    port_ = ntohs(address.sin_port);
  }

  /// A socket left by a copy that ended without taking it away is replaced: the caller holds its folder.
  explicit Listener(const fs::path& path)
      : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)), path_(path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const bool fits = path.native().size() < sizeof address.sun_path;
    if (fits) path.native().copy(address.sun_path, path.native().size());
    std::error_code error;
    if (fits && fs::is_socket(fs::symlink_status(path, error))) fs::remove(path, error);
    if (!fits || socket_ < 0 ||
        ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket_, SOMAXCONN) != 0) {
      if (socket_ >= 0) ::close(socket_);
      throw std::runtime_error("cannot listen at " + path.string());
    }
  }

  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener() {
    ::close(socket_);
    std::error_code error;
    if (!path_.empty()) fs::remove(path_, error);
  }

  int socket() const { return socket_; }
  int port() const { return port_; }

private:
  int socket_;
  int port_ = 0;
  fs::path path_;
};

HttpServer::HttpServer(Options options, const std::vector<int>& ports) : resFolder_(options.resFolder) {
  for (const int wanted : ports) listeners_.push_back(std::make_unique<Listener>(wanted));
  start(std::move(options), fmt::format("http://{}:{}/", kLoopback, port()));
}

HttpServer::HttpServer(Options options, const fs::path& socket) : resFolder_(options.resFolder) {
  listeners_.push_back(std::make_unique<Listener>(socket));
  start(std::move(options), std::string(kSocketAddress));
}

void HttpServer::start(Options options, std::string baseAddress) {
  options.baseAddress = std::move(baseAddress);
  server_ = std::make_unique<LocalServer>(std::move(options));
  std::vector<int> sockets;
  for (const auto& listener : listeners_) sockets.push_back(listener->socket());
  mostCallers_ = affordableCallers();
  RequestGate::Limits limits = kLimits;
  limits.mostCallers = mostCallers_;
  gate_ = std::make_unique<RequestGate>(
      std::move(sockets), [this](ReadRequest request) { return answer(std::move(request)); }, limits);
}

HttpServer::~HttpServer() = default;

int HttpServer::port() const {
  return listeners_.at(0)->port();
}

RequestGate::Reply HttpServer::answer(ReadRequest read) {
  if (const int* refusal = std::get_if<int>(&read)) return replyOf(*refusal);
  const HttpRequest& request = std::get<HttpRequest>(read);
  if (request.method == "GET" && request.path.starts_with(kAssets))
    return sendAsset(resFolder_, std::string_view(request.path).substr(kAssets.size()));
  if (request.method == "GET") return replyOf(kNotFound);
  if (request.method != "POST") return replyOf(kNotAllowed);
  return answerOrder(request);
}

RequestGate::Reply HttpServer::answerOrder(const HttpRequest& request) {
  if (request.path.size() > kLongestName + 1) return replyOf(kNotFound);
  try {
    const LocalServer::Order order = server_->read(request.path, request.headers, request.body);
    const std::scoped_lock lock(turn_);
    const Response reply = server_->answer(order);
    return replyOf(reply.status, reply.body);
  } catch (const std::exception&) {
    return replyOf(kFailed);
  }
}

}  // namespace server
