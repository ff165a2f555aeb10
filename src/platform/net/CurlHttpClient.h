// The HTTP port over libcurl. Transfers run on a thread of their own, so that not even a TLS handshake
// holds up a frame; completions are called, and freed, by the thread that polls.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/ports/HttpClient.h"
#include "platform/net/Transfer.h"

namespace platform {

class CurlHttpClient final : public engine::HttpClient {
public:
  explicit CurlHttpClient(std::optional<SocketRoute> route = std::nullopt);
  /// Requests still under way are dropped without their completion.
  ~CurlHttpClient() override;

  void send(engine::HttpRequest request, Completion done) override;
  void poll() override;

private:
  class Carrier;
  using Ticket = std::uint64_t;

  Ticket lastTicket_ = 0;
  std::map<Ticket, Completion> waiting_;
  std::unique_ptr<Carrier> carrier_;
};

}  // namespace platform
