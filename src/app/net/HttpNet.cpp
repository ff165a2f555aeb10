#include "app/net/HttpNet.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/ports/HttpClient.h"
#include "engine/scene/Events.h"
#include "protocol/Wire.h"

namespace app {
namespace {

bool isEncrypted(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  return url.size() >= kScheme.size() &&
         std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char ours, char theirs) {
           return ours == std::tolower(static_cast<unsigned char>(theirs));
         });
}

}  // namespace

void HttpNet::send(std::string_view order, std::string_view body, std::string_view method,
                   std::optional<std::string_view> url, Request show) {
  protocol::WireRequest wire = protocol::encodeRequest(order, body);
  client_.send(
      {.method = std::string(method),
       .url = std::string(url.value_or(initUrl_)).append(order),
       .headers = std::move(wire.headers),
       .body = std::move(wire.body),
       .maxReplyBytes = protocol::kLargestBody},
      [weak = std::weak_ptr(self_), name = std::string(order), show](const engine::HttpResponse& response) {
        if (const auto self = weak.lock()) (*self)->complete(name, show, response);
      });
  events_.raise(EvtHttpSend{show});
}

std::string HttpNet::handedOut(std::string_view url) const {
  if (!isEncrypted(initUrl_) || isEncrypted(url)) return std::string(url);
  engine::log("refused the server address {}: it is not encrypted, as the login server's is", url);
  return std::string(kNowhere);
}

void HttpNet::complete(const std::string& order, Request show, const engine::HttpResponse& response) {
  const bool delivered = protocol::isDelivered(response.status);
  events_.raise(EvtHttpCB{delivered ? protocol::decodeReply(response.body) : std::nullopt, order, show});

  if (response.status == 0) {
    engine::log("order error:\t{}", order);
  } else if (!delivered) {
    engine::log("xhr.readyState is:\t4\txhr.status is: \t{}", response.status);
  }
}

}  // namespace app
