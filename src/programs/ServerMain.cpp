// spinhall-server: the local server on its own, until it is interrupted.

#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "platform/system/FolderLock.h"
#include "platform/system/Folders.h"
#include "server/http/HttpServer.h"

namespace {

constexpr int kLoginPort = 11101;
constexpr int kUpdatePort = 11301;

struct Arguments {
  std::optional<int> port;
  std::filesystem::path dataDir;
  std::optional<std::int64_t> seed;
};

/// Threads started later inherit this, so the signals wait for sigwait().
sigset_t holdStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

void serve(const Arguments& arguments) {
  // The rooms live partly in memory, so two servers cannot share their data.
  const auto folder = platform::UserFolders::find(arguments.dataDir).data / "server";
  const platform::FolderLock lock(folder, platform::FolderLock::IfTaken::Fail);
  if (lock.error()) throw std::system_error(lock.error(), "cannot have sole use of " + folder.string());

  const sigset_t stopSignals = holdStopSignals();
  const server::HttpServer server(
      {.dataFolder = folder, .resFolder = platform::installedResources(), .seed = arguments.seed},
      arguments.port ? std::vector{*arguments.port} : std::vector{kLoginPort, kUpdatePort});
  fmt::print("Serving at {}\n", server.apiAddress());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  CLI::App app("Spinhall's game server, on loopback.", "spinhall-server");
  app.set_version_flag("--version", "spinhall-server " SPINHALL_VERSION);
  app.add_option("--port", arguments.port,
                 "The one port to serve on, 0 for any free one (default: 11101 and 11301)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--data-dir", arguments.dataDir,
                 "Where the players are kept (default: the XDG data folder)");
  app.add_option("--seed", arguments.seed, "Makes games, passwords and tokens repeatable, for testing");
  try {
    app.parse(argc, argv);
    serve(arguments);
    return EXIT_SUCCESS;
  } catch (const CLI::Success& request) {
    return app.exit(request);
  } catch (const std::exception& error) {
    fmt::print(stderr, "spinhall-server: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
