// spinhall-drive: plays the game by a script, without a window.

#include <fstream>
#include <iostream>
#include <sstream>

#include "drive/Driver.h"
#include "drive/Script.h"
#include "engine/core/Geometry.h"
#include "platform/system/Folders.h"
#include "platform/system/Processors.h"
#include "programs/CommandLine.h"

namespace {

std::string readScript(const std::string& name) {
  std::ifstream file;
  if (name != "-") file.open(name);
  if (name != "-" && (!file || std::filesystem::is_directory(name)))
    throw std::runtime_error("cannot read " + name);
  std::ostringstream text;
  text << (name == "-" ? std::cin.rdbuf() : file.rdbuf());
  return text.str();
}

}  // namespace

// What may throw outside `programs::run` is the making of the options, whose fault is the program's own and
// ends it with the library's word on it.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
  CLI::App commandLine("Plays Spinhall by a script, without a window and in virtual time.", "spinhall-drive");
  programs::ClientArguments client(commandLine);
  drive::Options options{.out = &std::cout, .keepTranscript = false};
  std::string script;
  commandLine.add_option("--seed", options.seed, "The same seed and script give the same output")
      ->check(CLI::NonNegativeNumber);
  commandLine.add_option("--zoom", options.zoom, "Pixels of a screenshot for each point")
      ->check(CLI::Range(1, 4));
  commandLine.add_option("SCRIPT", script, "A file, or - for standard input")->required();

  return programs::run(commandLine, argc, argv, [&] {
    options.phone = client.hasPhoneHost();
    options.loginUrl = client.loginUrl;
    options.updateUrl = client.updateUrl;
    options.dataDir = client.dataDir;
    options.resFolder = platform::installedResources();
    const std::string text = readScript(script);
    const double zoom = options.zoom;
    platform::chooseRasteriserThreads(
        static_cast<long long>(engine::kDesignSize.width * zoom * engine::kDesignSize.height * zoom));
    drive::Driver driver(options);
    drive::runScript(driver, text);
  });
}
