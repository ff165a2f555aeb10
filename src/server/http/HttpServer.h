// A local server that listens on loopback, on threads of its own, for as long as this object lives. It also
// hands out the client's baked files, under "assets/" of its address, for the asset updater.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/LocalServer.h"

namespace server {

class HttpServer {
public:
  static constexpr int kAnyFreePort = 0;

  /// Every port serves everything; the addresses handed out name the first, whatever `options` says. Throws
  /// std::runtime_error when a port is taken or the server cannot start.
  explicit HttpServer(Options options, const std::vector<int>& ports = {kAnyFreePort});
  ~HttpServer();

  /// The login and update address: "http://127.0.0.1:PORT/api/".
  std::string apiAddress() const { return server_->apiAddress(); }
  int port() const;

private:
  class Listener;

  Response handle(std::string_view path, const protocol::Headers& headers, std::string_view body);

  std::filesystem::path resFolder_;
  std::mutex turn_;
  std::unique_ptr<LocalServer> server_;
  std::vector<std::unique_ptr<Listener>> listeners_;  ///< Last, so that their threads end first.
};

}  // namespace server
