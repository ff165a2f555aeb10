// What the players' file holds: every table and index of the server's features, and the mark that tells the
// file as the server's own. A file of an older version carries no mark, and is known by these tables.
#pragma once

#include <array>
#include <cstdint>

#include "server/store/Database.h"

namespace server::schema {

/// SQLite's application id, "SPNH", and the version of the tables below.
inline constexpr std::int32_t kApplicationId = 0x53504e48;
inline constexpr std::int32_t kVersion = 1;

inline constexpr Sql kPlayers =
    "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, social_id TEXT UNIQUE, json TEXT NOT NULL)";
inline constexpr Sql kCredentials = R"(
      CREATE TABLE IF NOT EXISTS devices (digest TEXT PRIMARY KEY, player INTEGER NOT NULL);
      CREATE TABLE IF NOT EXISTS passwords (
          last_use INTEGER PRIMARY KEY, player INTEGER NOT NULL, digest TEXT NOT NULL, UNIQUE (player, digest));
      CREATE TABLE IF NOT EXISTS tokens (
          player INTEGER NOT NULL, digest TEXT NOT NULL, expires INTEGER, PRIMARY KEY (player, digest)))";
inline constexpr Sql kDeviceKey = "CREATE TABLE IF NOT EXISTS device_key (mark TEXT NOT NULL)";
/// No id is used twice, so an order about a removed mail can never reach a new one.
inline constexpr Sql kMails =
    "CREATE TABLE IF NOT EXISTS mails (id INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER NOT NULL,"
    " state INTEGER NOT NULL, sent_at INTEGER NOT NULL, letter TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS mails_by_player ON mails (player)";
inline constexpr Sql kPurchases =
    "CREATE TABLE IF NOT EXISTS purchases (id INTEGER PRIMARY KEY, player INTEGER NOT NULL,"
    " goods INTEGER NOT NULL, chips INTEGER NOT NULL, vip_exp INTEGER NOT NULL, state INTEGER NOT NULL)";
inline constexpr Sql kGifts =
    "CREATE TABLE IF NOT EXISTS gifts (giver INTEGER NOT NULL, receiver INTEGER NOT NULL,"
    " again_at INTEGER NOT NULL, PRIMARY KEY (giver, receiver));"
    "CREATE TABLE IF NOT EXISTS gift_requests (asker INTEGER NOT NULL, asked INTEGER NOT NULL,"
    " made_at INTEGER NOT NULL, PRIMARY KEY (asker, asked));"
    "CREATE INDEX IF NOT EXISTS gift_requests_by_asked ON gift_requests (asked)";
inline constexpr Sql kRecords =
    "CREATE TABLE IF NOT EXISTS records (kind TEXT NOT NULL, id INTEGER NOT NULL, json TEXT NOT NULL,"
    " PRIMARY KEY (kind, id)) WITHOUT ROWID";

inline constexpr std::array kAll{kPlayers, kCredentials, kDeviceKey, kMails, kPurchases, kGifts, kRecords};

/// Who the players are and how they sign in, which every version has kept. A database without them is not one
/// that the server made, or has lost them.
inline constexpr std::array<const char*, 4> kKeptTables{"players", "devices", "passwords", "tokens"};

}  // namespace server::schema
