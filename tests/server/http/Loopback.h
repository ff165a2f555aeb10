// Ways to speak to the server over loopback, and to run the programs, for tests.
#pragma once

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <httplib.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "protocol/Record.h"
#include "protocol/Wire.h"

namespace server {

inline constexpr const char* kLoopback = "127.0.0.1";
/// What libcurl says of a body unless it is told otherwise.
inline constexpr const char* kForm = "application/x-www-form-urlencoded";

template <class Reply>
Reply replyOf(const httplib::Result& result) {
  const auto reply = result ? protocol::decodeReply(result->body) : std::nullopt;
  return reply ? protocol::decode<Reply>(reply->reader()) : Reply{};
}

template <class Order>
typename Order::Reply send(int port, const typename Order::Request& request) {
  const protocol::WireRequest wire = protocol::encodeRequest(Order::kName, protocol::toJsonText(request));
  return replyOf<typename Order::Reply>(
      httplib::Client(kLoopback, port).Post(fmt::format("/api/{}", Order::kName), wire.body, kForm));
}

/// spinhall-server, as a process that is killed at the end of its scope.
class ServerProcess {
public:
  explicit ServerProcess(const std::filesystem::path& dataFolder) {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const std::array<const char*, 6> words{"bin/spinhall-server", "--port", "0", "--data-dir",
                                           dataFolder.c_str()};
    const int error =
        posix_spawn(&id_, words[0], &actions, nullptr, const_cast<char**>(words.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);

    std::array<char, 200> line{};
    const bool spoke = read(ends[0], line.data(), line.size() - 1) > 0;
    close(ends[0]);
    if (error != 0 || !spoke) throw std::runtime_error("the server did not start");
    const std::string text = line.data();
    port_ = std::stoi(text.substr(text.rfind(':') + 1));
  }

  ~ServerProcess() {
    kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
  }

  int port() const { return port_; }

private:
  pid_t id_ = 0;
  int port_ = 0;
};

/// How a program that was run to its end ended.
struct Ending {
  int status = -1;
  std::string output;  ///< Standard output and standard error together.
};

/// Runs a program from the build folder, killing it if it has not ended within `patience`.
inline Ending runToEnd(const std::vector<std::string>& words,
                       std::chrono::milliseconds patience = std::chrono::seconds(20)) {
  std::array<int, 2> ends{};
  if (pipe(ends.data()) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  std::vector<char*> arguments;
  for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  pid_t id = 0;
  const int error = posix_spawn(&id, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (error != 0) {
    close(ends[0]);
    throw std::runtime_error("cannot run " + words[0]);
  }

  Ending ending;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::array<char, 4096> block{};
  for (pollfd watched{ends[0], POLLIN, 0}; std::chrono::steady_clock::now() < deadline;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (poll(&watched, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t count = read(ends[0], block.data(), block.size());
    if (count <= 0) break;
    ending.output.append(block.data(), static_cast<std::size_t>(count));
  }
  close(ends[0]);
  kill(id, SIGKILL);
  int status = 0;
  waitpid(id, &status, 0);
  ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ending;
}

}  // namespace server
