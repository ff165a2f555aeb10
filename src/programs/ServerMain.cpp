// spinhall-server: the local server on its own, until it is interrupted.

#include <csignal>
#include <cstdio>

#include "platform/system/Folders.h"
#include "programs/CommandLine.h"
#include "programs/Descriptors.h"
#include "programs/ServerFolder.h"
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
  programs::takeAllDescriptors();
  const auto folders = platform::UserFolders::find(arguments.dataDir);
  folders.refuseShared();
  folders.keepOwnPrivate();
  const programs::ServerFolder folder(folders.data);
  const sigset_t stopSignals = holdStopSignals();
  const server::HttpServer server(
      {.dataFolder = folder.path(), .resFolder = platform::installedResources(), .seed = arguments.seed},
      arguments.port ? std::vector{*arguments.port} : std::vector{kLoginPort, kUpdatePort});
  fmt::print("Serving at {}\n", server.apiAddress());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
}

}  // namespace

// What may throw outside `programs::run` is the making of the options, whose fault is the program's own and
// ends it with the library's word on it.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
  Arguments arguments;
  CLI::App app("Spinhall's game server, on loopback.", "spinhall-server");
  app.add_option("--port", arguments.port,
                 "The one port to serve on, 0 for any free one (default: 11101 and 11301)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--data-dir", arguments.dataDir,
                 "Where the players are kept (default: the XDG data folder)");
  app.add_option("--seed", arguments.seed, "Makes games, passwords and tokens repeatable, for testing");
  return programs::run(app, argc, argv, [&] { serve(arguments); });
}
