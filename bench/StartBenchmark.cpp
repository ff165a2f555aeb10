/*
 * Times the game's program from just before the fork until it reports its first frame on standard
 * error. A Game owns the child process and the reading end of a pipe: it starts the program when
 * made and stops it when destroyed. The child has ended before its data folder is removed, so the
 * next start finds none.
 */
#include <array>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Benchmarks.h"
#include "programs/FirstFrame.h"

namespace bench {
namespace {

constexpr int kStarts = 10;

/// The real program, in a process of its own. Without a display it draws offscreen.
class Game {
public:
  Game(const std::filesystem::path& program, const std::filesystem::path& dataDir) {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0 || (process_ = fork()) < 0) throw std::runtime_error("cannot start the game");
    if (process_ == 0) {
      dup2(ends[1], STDERR_FILENO);
      execl(program.c_str(), program.c_str(), "--data-dir", dataDir.c_str(), nullptr);
      // Reached only if execl fails. Unlike exit, _exit runs none of the handlers and flushes none
      // of the buffers copied from the parent.
      _exit(EXIT_FAILURE);
    }
    // If the parent kept this writing end open, read would wait forever after the game's death
    // instead of reporting the end.
    close(ends[1]);
    console_ = ends[0];
  }
  Game(const Game&) = delete;
  ~Game() {
    kill(process_, SIGTERM);
    // Reaps the child, and holds back the removal of the folder until it has stopped writing
    // there.
    waitpid(process_, nullptr, 0);
    close(console_);
  }

  void awaitFirstFrame() const {
    std::string said;
    // One read may bring half a line or several, so the search covers everything said so far.
    for (std::array<char, 1024> piece{}; said.find(programs::kFirstFrameLine) == std::string::npos;) {
      const ssize_t size = read(console_, piece.data(), piece.size());
      if (size <= 0) throw std::runtime_error("the game ended before its first frame: " + said);
      said.append(piece.data(), static_cast<std::size_t>(size));
    }
  }

private:
  pid_t process_ = 0;
  int console_ = -1;
};

/// Every start is a new player's: the server has its database to make.
void measureStart(benchmark::State& state, const std::filesystem::path& program) {
  // The final 0 keeps a driver that is already set; the child inherits the choice.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto dataDir = std::filesystem::temp_directory_path() / fmt::format("spinhall-bench-{}", getpid());
  while (state.KeepRunning()) {
    {
      const auto start = std::chrono::steady_clock::now();
      const Game game(program, dataDir);
      game.awaitFirstFrame();
      // Taken while the game still runs, so that stopping it is not counted.
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::filesystem::remove_all(dataDir);
  }
}

}  // namespace

void registerStartBenchmark(const std::filesystem::path& program) {
  benchmark::RegisterBenchmark("start", measureStart, program)
      ->Iterations(kStarts)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
