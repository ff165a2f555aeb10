// spinhall-bake: turns res/ and art/ into the resources that the game loads.

#include <cstdio>
#include <mutex>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <unistd.h>

#include "bake/AllMakers.h"
#include "bake/Baker.h"
#include "bake/core/Disk.h"
#include "bake/paint/ContactSheet.h"

namespace {

/// How far a bake has come: a line for each whole percent, or on a terminal one line redrawn in place.
class ProgressLine {
public:
  void show(size_t done, size_t all) {
    const int percent = static_cast<int>(done * 100 / std::max<size_t>(all, 1));
    const std::lock_guard lock(mutex_);
    if (percent <= shown_) return;
    shown_ = percent;
    fmt::print("{}Painting and recording the art: {}%{}", onTerminal_ ? "\r" : "", percent,
               onTerminal_ ? "" : "\n");
    std::fflush(stdout);
  }

  /// Ends the line on a terminal, before anything else is said.
  void finish() const {
    if (onTerminal_ && shown_ >= 0) fmt::print("\n");
  }

private:
  const bool onTerminal_ = isatty(STDOUT_FILENO) == 1;
  std::mutex mutex_;
  int shown_ = -1;
};

int runBake(bake::BakeOptions options) {
  ProgressLine progress;
  options.progress = [&progress](size_t done, size_t all) { progress.show(done, all); };
  const bake::BakeResult result = bake::Baker(options).run(bake::allMakers);
  progress.finish();
  for (const std::string& error : result.errors) fmt::print(stderr, "{}\n", error);
  if (!result.errors.empty()) return EXIT_FAILURE;
  if (result.filesWritten > 0) fmt::print("Baked files: {}\n", result.filesWritten);
  return EXIT_SUCCESS;
}

// `arguments` are the file to write and the patterns.
int runContactSheet(const bake::BakeOptions& options, const std::vector<std::string>& arguments) {
  const bake::Sources sources(options.source);
  bake::Errors errors;
  errors.attempt({"art", 1}, [&] {
    const auto recipes = bake::Recipes::read(sources, errors);
    const bake::Image sheet = bake::paint::contactSheet(bake::paint::Studio(sources, recipes), recipes,
                                                        {arguments.begin() + 1, arguments.end()}, errors);
    bake::writeFile(std::filesystem::absolute(arguments.front()), bake::encodePng(sheet));
  });
  for (const std::string& error : errors.lines()) fmt::print(stderr, "{}\n", error);
  return errors.any() ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace

// What may throw outside the `try` is the making of the options, whose fault is the program's own and
// ends it with the library's word on it.
// NOLINTNEXTLINE(bugprone-exception-escape)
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
  app.add_option("--truetype-bold", options.boldTrueTypeFont, "Its bold form");
  std::vector<std::string> contactSheet;
  app.add_option("--contact-sheet", contactSheet,
                 "Instead of baking, show the pictures whose names or files match")
      ->type_name("OUT.png PATTERN")
      ->expected(2, -1);
  try {
    app.parse(argc, argv);
    return contactSheet.empty() ? runBake(options) : runContactSheet(options, contactSheet);
  } catch (const CLI::Success& request) {
    return app.exit(request);
  } catch (const std::exception& error) {
    fmt::print(stderr, "spinhall-bake: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
