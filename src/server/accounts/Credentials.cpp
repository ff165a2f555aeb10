#include "server/accounts/Credentials.h"

#include "server/store/Schema.h"

namespace server {
namespace {

constexpr int kPasswordsKept = 32;
/// Leaving a slot room sends "exitGame" and "entry" almost at once, and the second may arrive first.
constexpr Milliseconds kOldTokenGrace = 20'000;

}  // namespace

Credentials::Credentials(Hall& hall)
    : hall_(hall), secrets_(hall.options.seed), deviceKey_(hall.options.dataFolder, hall.database) {
  hall_.database.execute(schema::kCredentials);
}

Player* Credentials::ownerOfDevice(std::string_view deviceId) {
  Database& database = hall_.database;
  const std::string digest = deviceKey_.digestOf(deviceId);
  auto id = database.integer("SELECT player FROM devices WHERE digest = ?", digest);
  if (!id) {
    const std::string unkeyed = Secrets::digestOf(deviceId);
    id = database.integer("SELECT player FROM devices WHERE digest = ?", unkeyed);
    if (id) database.run("UPDATE devices SET digest = ? WHERE digest = ?", digest, unkeyed);
  }
  return id ? hall_.players.find(*id) : nullptr;
}

void Credentials::assignDevice(std::string_view deviceId, const Player& player) {
  hall_.database.run("INSERT OR REPLACE INTO devices VALUES (?, ?)", deviceKey_.digestOf(deviceId),
                     player.id);
}

std::string Credentials::issuePassword(const Player& player) {
  std::string password = secrets_.make();
  markUsed(player, Secrets::digestOf(password));
  hall_.database.run(R"(
      DELETE FROM passwords WHERE last_use IN (
          SELECT last_use FROM passwords WHERE player = ? ORDER BY last_use DESC LIMIT -1 OFFSET ?))",
                     player.id, kPasswordsKept);
  return password;
}

std::string Credentials::issueToken(const Player& player) {
  Database& database = hall_.database;
  database.run("DELETE FROM tokens WHERE player = ? AND expires <= ?", player.id, hall_.now());
  database.run("UPDATE tokens SET expires = ? WHERE player = ? AND expires IS NULL",
               hall_.now() + kOldTokenGrace, player.id);
  std::string token = secrets_.make();
  database.run("INSERT OR REPLACE INTO tokens VALUES (?, ?, NULL)", player.id, Secrets::digestOf(token));
  return token;
}

void Credentials::revokeTokens(const Player& player) {
  hall_.database.run("DELETE FROM tokens WHERE player = ?", player.id);
}

Player& Credentials::checkPassword(std::string_view account, std::string_view password) {
  const std::string digest = Secrets::digestOf(password);
  Player* player = hall_.players.findByAccount(account);
  if (!player ||
      !hall_.database.row("SELECT 1 FROM passwords WHERE player = ? AND digest = ?", player->id, digest)) {
    throw Refusal("This account could not be signed in. Please try again as a guest.",
                  protocol::Flag::SignedOut);
  }
  markUsed(*player, digest);
  return *player;
}

Player& Credentials::checkToken(std::string_view account, std::string_view token) {
  Player* player = hall_.players.findByAccount(account);
  if (!player ||
      !hall_.database.row(
          "SELECT 1 FROM tokens WHERE player = ? AND digest = ? AND (expires IS NULL OR expires > ?)",
          player->id, Secrets::digestOf(token), hall_.now())) {
    throw Refusal("You have been signed out. Please sign in again.", protocol::Flag::SignedOut);
  }
  return *player;
}

// A replaced row gets a number above all the others, which keeps the passwords in the order of their use.
void Credentials::markUsed(const Player& player, const std::string& passwordDigest) {
  hall_.database.run("INSERT OR REPLACE INTO passwords (player, digest) VALUES (?, ?)", player.id,
                     passwordDigest);
}

}  // namespace server
