#include "server/http/HttpServer.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fmt/core.h>
#include <httplib.h>

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kWorkers = 4;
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
    http_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // A connection that is kept open holds on to a worker, and makes stopping wait for it.
    http_.set_keep_alive_max_count(1);
    http_.set_keep_alive_timeout(1);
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

  httplib::Server http_;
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
