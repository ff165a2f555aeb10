// What the programs' command lines have in common.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

namespace programs {

/// Parses the arguments and does the work. Whatever goes wrong becomes one line and a non-zero exit status.
/// A failure of the work itself is also handed to `alsoTell`, for a player who has no console to read.
inline int run(CLI::App& commandLine, int argc, char** argv, const std::function<void()>& work,
               const std::function<void(const std::string&)>& alsoTell = {}) {
  commandLine.set_version_flag("--version", commandLine.get_name() + " " SPINHALL_VERSION);
  const auto fail = [&](const std::exception& error) {
    std::string line = fmt::format("{}: {}", commandLine.get_name(), error.what());
    fmt::print(stderr, "{}\n", line);
    return line;
  };
  try {
    commandLine.parse(argc, argv);
  } catch (const CLI::Success& request) {
    return commandLine.exit(request);
  } catch (const std::exception& error) {
    fail(error);
    return EXIT_FAILURE;
  }
  try {
    work();
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    const std::string line = fail(error);
    if (alsoTell) alsoTell(line);
    return EXIT_FAILURE;
  }
}

/// The options of the programs that run the client.
struct ClientArguments {
  explicit ClientArguments(CLI::App& commandLine) {
    const auto isWebAddress = [](const std::string& url) -> std::string {
      return url.starts_with("http://") || url.starts_with("https://") ? ""
                                                                       : url + " is no http or https address";
    };
    commandLine.add_option("--login-url", loginUrl, "An outside login server (default: the local server)")
        ->type_name("URL")
        ->check(isWebAddress);
    commandLine.add_option("--update-url", updateUrl, "The update server (default: the login server)")
        ->type_name("URL")
        ->check(isWebAddress);
    commandLine
        .add_option("--host", host,
                    "A stand-in for the phone, or none (default: phone with the local server)")
        ->check(CLI::IsMember({"phone", "none"}));
    commandLine.add_option("--data-dir", dataDir, "Where settings and the local server's players are kept")
        ->type_name("DIR");
  }

  /// Outside servers must never get the stand-in's made-up receipts unless that is asked for.
  bool hasPhoneHost() const { return host.empty() ? loginUrl.empty() : host == "phone"; }

  std::string loginUrl;
  std::string updateUrl;
  std::string host;
  std::filesystem::path dataDir;
};

}  // namespace programs
