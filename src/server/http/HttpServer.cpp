#include "server/http/HttpServer.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <httplib.h>
#include <netinet/in.h>

#include "server/http/RequestGate.h"

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLoopback = "127.0.0.1";
/// Loopback is quick and a client sends each order at once, so these are generous; the asset updater fetches
/// its files one to a connection.
constexpr RequestGate::Limits kLimits{.wholeRequest = std::chrono::seconds(5),
                                      .wholeReply = std::chrono::seconds(20),
                                      .lingering = std::chrono::seconds(2),
                                      .largestHead = CPPHTTPLIB_HEADER_MAX_LENGTH,
                                      .largestBody = protocol::kLargestBody,
                                      .mostCallers = 256,
                                      .workers = 4};
/// A type that the HTTP library leaves uncompressed.
constexpr const char* kBytes = "application/octet-stream";
constexpr int kNotFound = 404;
constexpr int kTooLarge = 413;

/// Keeps a request inside the baked folder, and out of the server's own tables and hidden files.
bool isClientFile(const fs::path& name) {
  const auto isHidden = [](const fs::path& step) { return step.native().starts_with('.'); };
  return !name.empty() && name.is_relative() && *name.begin() != "server" &&
         name.native().find('\0') == std::string::npos && std::none_of(name.begin(), name.end(), isHidden);
}

void sendAsset(const fs::path& resFolder, const fs::path& name, httplib::Response& response) {
  std::error_code error;
  if (!isClientFile(name) || !fs::is_regular_file(resFolder / name, error)) {
    response.status = kNotFound;
    return;
  }
  std::ostringstream bytes;
  bytes << std::ifstream(resFolder / name, std::ios::binary).rdbuf();
  response.set_content(bytes.str(), kBytes);
}

/// Reading the body ourselves bounds chunked ones too, and keeps the library from taking it for a form.
std::optional<std::string> readBody(const httplib::Request& request, const httplib::ContentReader& read) {
  std::string body;
  if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding")) return body;
  const auto append = [&body](const char* bytes, std::size_t size) {
    body.append(bytes, size);
    return body.size() <= protocol::kLargestBody;
  };
  if (request.is_multipart_form_data() || !read(append)) return std::nullopt;
  return body;
}

/// A request that has come whole, for the library to read, and its reply, written to memory.
class HeldRequest final : public httplib::Stream {
public:
  HeldRequest(int socket, std::string_view request, std::string& reply)
      : socket_(socket), request_(request), reply_(reply) {}

  bool is_readable() const override { return !request_.empty(); }
  bool is_writable() const override { return true; }

  ssize_t read(char* bytes, std::size_t size) override {
    const std::size_t count = std::min(size, request_.size());
    std::copy_n(request_.data(), count, bytes);
    request_.remove_prefix(count);
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* bytes, std::size_t size) override {
    reply_.append(bytes, size);
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    addressOf(::getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    addressOf(::getsockname, ip, port);
  }
  socket_t socket() const override { return socket_; }

private:
  void addressOf(int (*ask)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (ask(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) return;
    std::array<char, INET_ADDRSTRLEN> text{};
    ip = ::inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size()) ? text.data() : "";
    port = ntohs(address.sin_port);
  }

  socket_t socket_;
  std::string_view request_;
  std::string& reply_;
};

/// The library's server, with its connections held by a gate rather than by its workers.
class GatedServer final : public httplib::Server {
public:
  GatedServer()
      : gate_([this](int socket, std::string_view request) { return answer(socket, request); }, kLimits) {
    // Each connection is handed on as soon as it is accepted.
    new_task_queue = [] { return new Inline; };
  }

private:
  class Inline final : public httplib::TaskQueue {
  public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
  };

  bool process_and_close_socket(socket_t socket) override {
    gate_.admit(socket);
    return true;
  }

  std::string answer(int socket, std::string_view request) {
    std::string reply;
    HeldRequest stream(socket, request, reply);
    bool isClosed = false;
    process_request(stream, true, isClosed, nullptr);
    return reply;
  }

  RequestGate gate_;
};

}  // namespace

/// One port. It is bound before it is started, since the server has to know its address.
class HttpServer::Listener {
public:
  explicit Listener(int port) {
    // The library's own socket options would let two servers share a port, each getting half of the orders.
    http_.set_socket_options([this](socket_t socket) {
      const int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      socket_ = socket;
    });
    http_.set_tcp_nodelay(true);
    port_ = bind(port);
    if (port_ < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", kLoopback, port));
    // The library's backlog of five is too short for an updater's parallel downloads.
    ::listen(socket_, SOMAXCONN);
  }

  ~Listener() {
    if (!thread_.joinable()) {
      ::close(socket_);
      return;
    }
    // A stop that comes before the start would be lost.
    while (!http_.is_running() && !hasEnded_) std::this_thread::yield();
    http_.stop();
    thread_.join();
  }

  int port() const { return port_; }

  void start(HttpServer& owner) {
    http_.set_payload_max_length(protocol::kLargestBody);
    http_.Get("/api/assets/(.{1,255})",
              [&owner](const httplib::Request& request, httplib::Response& response) {
                sendAsset(owner.resFolder_, request.matches.str(1), response);
              });
    http_.Post("/.{0,255}",
               [&owner](const httplib::Request& request, httplib::Response& response,
                        const httplib::ContentReader& read) { answerOrder(owner, request, response, read); });
    thread_ = std::thread([this] {
      http_.listen_after_bind();
      hasEnded_ = true;
    });
  }

private:
  /// Gives the port, or -1.
  int bind(int wanted) {
    if (wanted == kAnyFreePort) return http_.bind_to_any_port(kLoopback);
    return http_.bind_to_port(kLoopback, wanted) ? wanted : -1;
  }

  static void answerOrder(HttpServer& owner, const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader& read) {
    const auto body = readBody(request, read);
    if (!body) {
      response.status = kTooLarge;
      return;
    }
    const Response reply =
        owner.handle(request.path, {request.headers.begin(), request.headers.end()}, *body);
    response.status = reply.status;
    response.set_content(reply.body, kBytes);
  }

  GatedServer http_;
  socket_t socket_ = INVALID_SOCKET;
  int port_ = 0;
  std::atomic<bool> hasEnded_ = false;
  std::thread thread_;
};

HttpServer::HttpServer(Options options, const std::vector<int>& ports) : resFolder_(options.resFolder) {
  for (const int wanted : ports) listeners_.push_back(std::make_unique<Listener>(wanted));
  options.baseAddress = fmt::format("http://{}:{}/", kLoopback, port());
  server_ = std::make_unique<LocalServer>(std::move(options));
  for (const auto& listener : listeners_) listener->start(*this);
}

HttpServer::~HttpServer() = default;

int HttpServer::port() const {
  return listeners_.at(0)->port();
}

Response HttpServer::handle(std::string_view path, const protocol::Headers& headers, std::string_view body) {
  const std::scoped_lock lock(turn_);
  return server_->handle(path, headers, body);
}

}  // namespace server
