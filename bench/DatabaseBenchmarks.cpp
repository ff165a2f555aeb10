#include <cstdlib>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include "Benchmarks.h"
#include "protocol/Lobby.h"
#include "protocol/SignIn.h"
#include "server/LocalServer.h"
#include "server/store/LookOnly.h"

namespace bench {
namespace {

constexpr int kPlayers = 10'000;

/// The server's folder after kPlayers guests each signed in and entered the lobby. It is made once, and
/// removed when the program ends.
class Players {
public:
  explicit Players(const std::filesystem::path& resFolder)
      : folder_(std::filesystem::temp_directory_path() / fmt::format("spinhall-bench-players-{}", getpid())) {
    // A local of the constructor, so the server is gone before the first check opens the file.
    server::LocalServer server({.dataFolder = folder_, .resFolder = resFolder, .seed = 1});
    for (int k = 0; k < kPlayers; ++k) {
      // Each guest has a device name of its own, and the entry is made with the account and
      // password from the reply.
      const auto guest = ask<protocol::Tourist>(server, {fmt::format("device-{}", k)});
      ask<protocol::Entry>(server, {.account = guest.account, .password = guest.password});
    }
  }
  Players(const Players&) = delete;
  ~Players() { std::filesystem::remove_all(folder_); }

  std::filesystem::path database() const { return folder_ / "server.sqlite"; }

private:
  template <class Order>
  static typename Order::Reply ask(server::LocalServer& server, const typename Order::Request& request) {
    const auto wire = protocol::encodeRequest(Order::kName, protocol::toJsonText(request));
    const auto response = server.handle(fmt::format("/api/{}", Order::kName), wire.headers, wire.body);
    const auto reply = protocol::decodeReply(response.body);
    // A reply that cannot be decoded stops the filling, rather than leaving a player out of the
    // count.
    if (!reply) throw std::runtime_error(fmt::format("{} was not answered", Order::kName));
    return protocol::decode<typename Order::Reply>(reply->reader());
  }

  std::filesystem::path folder_;
};

/// As at the server's start: a new connection to a file that the system has cached, through which nothing
/// on disk changes.
void measureCheck(benchmark::State& state, const std::filesystem::path& resFolder, const char* pragma) {
  static const Players players(resFolder);
  const server::LookOnly look;
  for (auto _ : state) {
    sqlite3* connection = nullptr;
    sqlite3_open_v2(players.database().c_str(), &connection, SQLITE_OPEN_READWRITE, look.name());
    const std::string verdict = [&] {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(connection, pragma, -1, &statement, nullptr);
      const bool found = sqlite3_step(statement) == SQLITE_ROW;
      // The text belongs to the statement, so it is copied before sqlite3_finalize frees it. If
      // the open or the prepare failed, there is no row either, and the empty verdict is reported
      // as an error.
      std::string text = found ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : "";
      sqlite3_finalize(statement);
      return text;
    }();
    sqlite3_close(connection);
    if (verdict != "ok") state.SkipWithError(fmt::format("{} says {}", pragma, verdict).c_str());
  }
  state.counters["players"] = kPlayers;
  state.counters["megabytes"] = static_cast<double>(std::filesystem::file_size(players.database())) / 1e6;
}

}  // namespace

void registerDatabaseBenchmarks(const std::filesystem::path& resFolder) {
  // The limit of 1 ends the check at the first problem; a sound database answers with the single
  // row "ok".
  benchmark::RegisterBenchmark("check/full", measureCheck, resFolder, "PRAGMA integrity_check(1)")
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("check/quick", measureCheck, resFolder, "PRAGMA quick_check(1)")
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
