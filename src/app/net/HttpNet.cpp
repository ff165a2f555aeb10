/*
 * Sends orders to a server and reports each through two events: EvtHttpSend when it is sent and
 * EvtHttpCB when its outcome is known. Outcomes are collected by poll, so without regular calls to
 * it a refused order is never answered. An order that was sent ends in complete, where an
 * undelivered reply becomes an empty one. A failure's reason is logged once per server until it
 * changes or the server answers.
 */
#include "app/net/HttpNet.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ports/HttpClient.h"
#include "engine/scene/Events.h"
#include "protocol/Wire.h"

namespace app {
namespace {

bool isEncrypted(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  // The length is tested first, as std::equal reads as many characters of `url` as the scheme has.
  return url.size() >= kScheme.size() &&
         std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char ours, char theirs) {
           return ours == std::tolower(static_cast<unsigned char>(theirs));
         });
}

/// The address as it may be shown: without a user name or password, and without a query, which could hold
/// a token.
std::string shownAddress(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const auto authority = url.find("://");
  if (authority == std::string_view::npos) return std::string(url);
  const auto start = authority + 3;
  const auto end = std::min(url.find('/', start), url.size());
  // The last @ before the path ends the credentials, so an @ inside a password is cut off with it.
  const auto credentials = url.substr(start, end - start).rfind('@');
  if (credentials == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, start)).append(url.substr(start + credentials + 1));
}

/// Scheme, host and port: what one reason is kept for.
std::string serverOf(std::string_view url) {
  const auto authority = url.find("://");
  // Searches behind "://", whose own slashes would otherwise end the server's part too early.
  const auto end = url.find('/', authority == std::string_view::npos ? 0 : authority + 3);
  return shownAddress(url.substr(0, end));
}

}  // namespace

void HttpNet::send(std::string_view order, std::string_view body, std::string_view method,
                   std::optional<std::string_view> url, Request show) {
  const std::string address(url.value_or(initUrl_));
  if (isRefused(address)) {
    engine::log("refused the server address {}: it is not encrypted, as the login server's is",
                shownAddress(address));
    // Answered at the next poll and not here, so that listeners hear EvtHttpSend before EvtHttpCB.
    refused_.push_back({std::string(order), show});
    return events_.raise(EvtHttpSend{show});
  }

  protocol::WireRequest wire = protocol::encodeRequest(order, body);
  client_.send({.method = std::string(method),
                .url = address + std::string(order),
                .headers = std::move(wire.headers),
                .body = std::move(wire.body),
                .maxReplyBytes = protocol::kLargestBody},
               [weak = std::weak_ptr(self_), name = std::string(order), address,
                show](const engine::HttpResponse& response) {
                 // The weak pointer drops a reply that comes after this object has gone. The
                 // order's name and address are captured as strings because the views passed in
                 // may not last that long.
                 if (const auto self = weak.lock()) (*self)->complete(name, address, show, response);
               });
  events_.raise(EvtHttpSend{show});
}

void HttpNet::poll() {
  // A listener may send again, to be refused again at the next poll.
  for (const Refused& order : std::exchange(refused_, {}))
    events_.raise(EvtHttpCB{std::nullopt, order.order, order.show});
  client_.poll();
}

bool HttpNet::isRefused(std::string_view url) const {
  // Nothing is refused while the login address is itself unencrypted, and the update address is
  // exempt only when it matches exactly.
  return isEncrypted(initUrl_) && !isEncrypted(url) && url != updateUrl_;
}

void HttpNet::complete(const std::string& order, const std::string& url, Request show,
                       const engine::HttpResponse& response) {
  const bool delivered = protocol::isDelivered(response.status);
  events_.raise(EvtHttpCB{delivered ? protocol::decodeReply(response.body) : std::nullopt, order, show});

  if (response.status == 0) {
    engine::log("order error:\t{}", order);
    tellWhy(url + order, response.error);
  } else {
    // Any status but 0 counts as an answer, even an undelivered one, so a later failure is logged
    // afresh.
    reasons_.erase(serverOf(url));
    if (!delivered) engine::log("xhr.readyState is:\t4\txhr.status is: \t{}", response.status);
  }
}

void HttpNet::tellWhy(const std::string& address, const std::string& reason) {
  std::string& told = reasons_[serverOf(address)];
  // The exchange stores the new reason and yields the old one, so the same reason twice running is
  // logged once. An empty reason returns before it and leaves the stored one alone.
  if (reason.empty() || std::exchange(told, reason) == reason) return;
  engine::log("No answer from {}: {}", shownAddress(address), reason);
}

}  // namespace app
