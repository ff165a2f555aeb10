#include "server/LocalServer.h"

#include <cstdio>
#include <stdexcept>

#include <fmt/core.h>

#include "server/Features.h"
#include "server/frame/Hall.h"

namespace server {
namespace {

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kInternalError = 500;

Response failure(int status, const char* message, protocol::Flag flag = protocol::Flag::Failed) {
  return {status, protocol::encodeReply(protocol::toJsonText(protocol::ServerReply{flag, message}))};
}

}  // namespace

LocalServer::LocalServer(Options options) : hall_(std::make_unique<Hall>(std::move(options))) {
  hall_->transact([this] { features_ = createFeatures(*hall_); });
  // Only now does a new database hold every feature's tables and the device key's mark.
  hall_->database.settle();
}

LocalServer::~LocalServer() = default;

std::string LocalServer::apiAddress() const {
  return hall_->addressOf(kMainDoor);
}

Response LocalServer::handle(std::string_view target, const protocol::Headers& headers,
                             std::string_view body) {
  return answer(read(target, headers, body));
}

LocalServer::Order LocalServer::read(std::string_view target, const protocol::Headers& headers,
                                     std::string_view body) const {
  Order order{.target = std::string(target), .route = hall_->router.find(pathOf(target))};
  if (order.route) order.request = protocol::decodeRequest(headers, body);
  return order;
}

Response LocalServer::answer(const Order& order) {
  if (!order.route) return failure(kNotFound, "Unknown order.");
  if (!order.request) return failure(kBadRequest, "The order cannot be read.");

  try {
    protocol::JsonDocument reply;
    hall_->transact([&] { (*order.route)(order.request->reader(), reply.writer()); });
    reply.writer().member("stamp").integer(hall_->now() / 1000);
    return {kOk, protocol::encodeReply(reply.text())};
  } catch (const Refusal& refusal) {
    return failure(kOk, refusal.what(), refusal.flag());
  } catch (const StorageFull& full) {
    // Not a fault of the server's, and one that the player can mend: the client says so.
    fmt::print(stderr, "server: {} failed: {}\n", order.target, full.what());
    return failure(kOk, full.what(), protocol::Flag::StorageFull);
  } catch (const std::exception& error) {
    fmt::print(stderr, "server: {} failed: {}\n", order.target, error.what());
    return failure(kInternalError, "The server could not carry out the order.");
  }
}

Player LocalServer::player(std::string_view account) {
  Player copy;
  editPlayer(account, [&copy](const Player& found) { copy = found; });
  return copy;
}

void LocalServer::editPlayer(std::string_view account, const std::function<void(Player&)>& edit) {
  transact([&](Hall& hall) {
    Player* found = hall.players.findByAccount(account);
    if (!found) throw std::runtime_error(fmt::format("there is no account \"{}\"", account));
    edit(*found);
  });
}

void LocalServer::transact(const std::function<void(Hall&)>& work) {
  hall_->transact([&] { work(*hall_); });
}

std::string_view LocalServer::pathOf(std::string_view target) const {
  const std::string& base = hall_->options.baseAddress;
  return target.starts_with(base) ? target.substr(base.size() - 1) : target;
}

}  // namespace server
