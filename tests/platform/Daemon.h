// Programs that a test starts beside itself, such as a message bus or an X server, and ends with itself.
#pragma once

#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

class Daemon {
public:
  /// Runs COMMAND with INPUT as its standard input and, where PASSED is open, that descriptor as its fourth.
  explicit Daemon(std::vector<std::string> command, const std::filesystem::path& input = "/dev/null",
                  int passed = -1) {
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    if (passed >= 0) posix_spawn_file_actions_adddup2(&actions, passed, kPassed);
    EXPECT_EQ(posix_spawnp(&process_, arguments[0], &actions, nullptr, arguments.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  Daemon(const Daemon&) = delete;
  Daemon& operator=(const Daemon&) = delete;
  ~Daemon() {
    signal(SIGKILL);
    if (process_ > 0) ::waitpid(process_, nullptr, 0);
  }

  void signal(int number) const {
    if (process_ > 0) ::kill(process_, number);
  }

  static constexpr int kPassed = 3;

private:
  pid_t process_ = 0;
};

/// An X server of its own, on the first free display, whose name it gives.
class VirtualDisplay {
public:
  VirtualDisplay() : pipe_(makePipe()), server_(command(), "/dev/null", pipe_[1]) {
    ::close(pipe_[1]);
    // The server writes the number and the end of its line apart, and reading must last until both have come.
    std::string digits;
    for (char next = 0; ::read(pipe_[0], &next, 1) == 1 && next != '\n';) digits += next;
    ::close(pipe_[0]);
    if (!digits.empty()) name_ = ":" + digits;
  }

  /// Empty where the server did not start.
  const std::string& name() const { return name_; }

private:
  static std::array<int, 2> makePipe() {
    std::array<int, 2> ends{-1, -1};
    EXPECT_EQ(::pipe(ends.data()), 0);
    return ends;
  }
  static std::vector<std::string> command() {
    return {"Xvfb", "-displayfd", std::to_string(Daemon::kPassed), "-nolisten", "tcp", "-screen",
            "0",    "640x480x24"};
  }

  std::array<int, 2> pipe_;
  Daemon server_;
  std::string name_;
};

}  // namespace platform
