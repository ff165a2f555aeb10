// spinhall-bake: turns res/ and art/ into the resources that the game loads.

#include <cstdio>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "bake/Baker.h"
#include "bake/sound/SoundMaker.h"

namespace {

bake::Makers makeMakers([[maybe_unused]] const bake::Sources& sources,
                        [[maybe_unused]] const bake::Recipes& recipes) {
  bake::Makers makers;
  makers.sounds = std::make_shared<bake::SoundMaker>();
  return makers;
}

int runBake(const bake::BakeOptions& options) {
  const bake::BakeResult result = bake::Baker(options).run(makeMakers);
  for (const std::string& error : result.errors) fmt::print(stderr, "{}\n", error);
  if (!result.errors.empty()) return EXIT_FAILURE;
  if (result.filesWritten > 0) fmt::print("Baked files: {}\n", result.filesWritten);
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  bake::BakeOptions options{.source = ".", .output = "build/release/res", .cache = "build/bake-cache"};
  CLI::App app("Turns res/ and art/ into the resources that Spinhall loads.", "spinhall-bake");
  app.set_version_flag("--version", "spinhall-bake " SPINHALL_VERSION);
  app.option_defaults()->always_capture_default();
  app.add_option("--source", options.source, "The folder that holds res/ and art/")
      ->check(CLI::ExistingDirectory);
  app.add_option("--output", options.output, "The baked folder");
  app.add_option("--cache", options.cache, "Where results are kept between bakes");
  app.add_option("--truetype", options.trueTypeFont, "The typeface of running text");
  try {
    app.parse(argc, argv);
    return runBake(options);
  } catch (const CLI::Success& request) {
    return app.exit(request);
  } catch (const std::exception& error) {
    fmt::print(stderr, "spinhall-bake: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
