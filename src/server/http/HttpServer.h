// A local server that listens on loopback, on threads of its own, for as long as this object lives. It also
// hands out the client's baked files, under "assets/" of its address, for the asset updater.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/LocalServer.h"
#include "server/http/RequestGate.h"

namespace server {

struct HttpRequest;

class HttpServer {
public:
  static constexpr int kAnyFreePort = 0;
  /// Connections open at once, whatever the process could afford.
  static constexpr std::size_t kMostCallers = 256;
  /// Descriptors left to the rest of the process: a game's files, pictures, sound, display and its own
  /// requests.
  static constexpr std::size_t kReservedDescriptors = 64;
  /// A head of 8 KiB and the largest order's body, which may come a byte to a chunk.
  static constexpr RequestReader::Limits kRequestLimits{
      .largestHead = 8192,
      .largestBody = protocol::kLargestOrderBody,
      .largestRequest = 8192 + 6 * protocol::kLargestOrderBody};
  /// What all callers' bodies may hold together: sixteen of the largest at once.
  static constexpr std::size_t kBodiesHeld = 16 * protocol::kLargestOrderBody;

  /// The address that stands for a server on a Unix socket: a client sends what it addresses there through
  /// the socket.
  static constexpr std::string_view kSocketAddress = "http://spinhall.localhost/";

  /// Every port serves everything; the addresses handed out name the first, whatever `options` says. Throws
  /// std::runtime_error when a port is taken or the server cannot start.
  explicit HttpServer(Options options, const std::vector<int>& ports = {kAnyFreePort});
  /// Listens on a Unix socket made at `socket`, alone, and takes it away at the end; the addresses handed out
  /// begin with kSocketAddress. Only the process's own callers there are sure of their places: no stranger
  /// takes them.
  HttpServer(Options options, const std::filesystem::path& socket);
  ~HttpServer();

  /// The login and update address: "http://127.0.0.1:PORT/api/", or kSocketAddress and "api/".
  std::string apiAddress() const { return server_->apiAddress(); }
  /// 0 on a Unix socket.
  int port() const;
  /// How many connections it holds open at most: kMostCallers, or fewer where the process's descriptors
  /// leave too few beside those that it has open and kReservedDescriptors.
  std::size_t mostCallers() const { return mostCallers_; }

private:
  class Listener;

  void start(Options options, std::string baseAddress);

  RequestGate::Reply answer(ReadRequest request);
  RequestGate::Reply answerOrder(const HttpRequest& request);

  std::filesystem::path resFolder_;
  std::mutex turn_;
  std::vector<std::unique_ptr<Listener>> listeners_;
  std::unique_ptr<LocalServer> server_;
  std::size_t mostCallers_ = 0;
  std::unique_ptr<RequestGate> gate_;  ///< Last, so that its threads end first.
};

}  // namespace server
