#include "server/ServerFixture.h"

#include <cstdlib>
#include <stdexcept>

#include <fmt/core.h>

#include "protocol/SignIn.h"

namespace server {

std::filesystem::path makeScratchFolder() {
  std::string name = std::filesystem::temp_directory_path() / "spinhall-server-XXXXXX";
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
  return name;
}

ServerFixture::ServerFixture() : dataFolder(makeScratchFolder()) {
  restart();
  me = signInGuest("my-device");
}

ServerFixture::~ServerFixture() {
  server_.reset();
  std::filesystem::remove_all(dataFolder);
}

protocol::JsonDocument ServerFixture::post(const std::string& address, std::string_view order,
                                           std::string_view json) {
  const auto request = protocol::encodeRequest(order, json);
  const Response response = server().handle(address + std::string(order), request.headers, request.body);
  const auto reply = protocol::decodeReply(response.body);
  if (!protocol::isDelivered(response.status) || !reply) {
    throw std::runtime_error(
        fmt::format("{}{} was answered with status {}", address, order, response.status));
  }
  return *reply;
}

Session ServerFixture::signInGuest(const std::string& device) {
  const auto guest = call<protocol::Tourist>({device});
  Session session{guest.account, guest.password};
  EXPECT_TRUE(enter(session).ok());
  return session;
}

protocol::Entry::Reply ServerFixture::enter(Session& session) {
  auto reply = call<protocol::Entry>({.account = session.account, .password = session.password});
  if (reply.ok()) session.token = reply.token;
  return reply;
}

protocol::JointGame::Reply ServerFixture::join(Session& session, int gameId) {
  auto reply = callAs<protocol::JointGame>(session, {{}, gameId, protocol::PlayKind::Slots});
  if (reply.ok()) {
    session.roomUrl = reply.url;
    session.roomID = reply.roomID;
  }
  return reply;
}

void ServerFixture::restart() {
  server_.reset();
  server_ = std::make_unique<LocalServer>(
      Options{.dataFolder = dataFolder, .seed = seed, .clock = [this] { return now; }});
}

}  // namespace server
