// Ways to speak to the server over loopback, and to run the programs, for tests.
#pragma once

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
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

/// Connects `socket` to a port on loopback: whether it is done, or, for a socket that does not block, under
/// way.
inline bool reach(int socket, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, kLoopback, &address.sin_addr);
  return ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
         errno == EINPROGRESS;
}

/// A blocking connection whose every wait ends within a second.
inline int connectTo(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  const timeval patience{1, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  if (!reach(socket, port)) throw std::runtime_error("cannot connect");
  return socket;
}

/// What comes until the server closes, or stops sending for a second.
inline std::string readAll(int socket, std::string_view until = {}) {
  std::string bytes;
  std::array<char, 4096> block{};
  ssize_t count = 0;
  while ((until.empty() || !bytes.ends_with(until)) &&
         (count = ::recv(socket, block.data(), block.size(), 0)) > 0)
    bytes.append(block.data(), static_cast<std::size_t>(count));
  return bytes;
}

/// A caller with a small window, so that a long reply stays on the server's side.
class Caller {
public:
  explicit Caller(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    const int window = 4096;
    setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    if (!reach(socket_, port)) throw std::runtime_error("cannot connect");
    fcntl(socket_, F_SETFL, O_NONBLOCK);
  }
  Caller(const Caller&) = delete;
  ~Caller() { ::close(socket_); }

  void say(std::string_view bytes) { ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

  /// How many bytes have come that it has not read yet.
  int unread() const {
    int count = 0;
    return ::ioctl(socket_, FIONREAD, &count) == 0 ? count : 0;
  }

  /// Whether the server closes within `patience`; what it sent before is read and kept.
  bool isDropped(std::chrono::milliseconds patience = std::chrono::seconds(1)) {
    for (const auto deadline = std::chrono::steady_clock::now() + patience;
         std::chrono::steady_clock::now() < deadline;) {
      pollfd watched{socket_, POLLIN, 0};
      if (::poll(&watched, 1, 20) <= 0) continue;
      std::array<char, 4096> block{};
      const ssize_t count = ::recv(socket_, block.data(), block.size(), 0);
      if (count == 0 || (count < 0 && errno != EAGAIN)) return true;
      if (count > 0) heard.append(block.data(), static_cast<std::size_t>(count));
    }
    return false;
  }

  std::string heard;

private:
  int socket_;
};

/// spinhall-server, as a process that is killed at the end of its scope; under a limit of `descriptors` (soft
/// and hard, as the shell's `ulimit -n` sets them) where one is given.
class ServerProcess {
public:
  explicit ServerProcess(const std::filesystem::path& dataFolder, std::optional<int> descriptors = {}) {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const std::string limited = fmt::format("ulimit -n {} && exec \"$0\" \"$@\"", descriptors.value_or(0));
    std::vector<const char*> words{"bin/spinhall-server", "--port", "0", "--data-dir", dataFolder.c_str()};
    if (descriptors) words.insert(words.begin(), {"/bin/sh", "-c", limited.c_str()});
    words.push_back(nullptr);
    // The sanitizer would keep what is freed for a while, and the tests measure the server's memory.
    std::vector<std::string> settings{"ASAN_OPTIONS=quarantine_size_mb=0"};
    for (char** setting = environ; *setting; ++setting) {
      const std::string_view line = *setting;
      if (line.starts_with("ASAN_OPTIONS="))
        settings[0] = fmt::format("{}:quarantine_size_mb=0", line);
      else
        settings.emplace_back(line);
    }
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);
    const int error =
        posix_spawn(&id_, words[0], &actions, nullptr, const_cast<char**>(words.data()), environment.data());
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

  /// A line of /proc's status of the process, such as "VmRSS", in bytes.
  std::size_t memory(std::string_view name) const {
    std::ifstream status(fmt::format("/proc/{}/status", id_));
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with(name) && line[name.size()] == ':')
        return std::stoull(line.substr(name.size() + 1)) * 1024;
    }
    return 0;
  }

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
