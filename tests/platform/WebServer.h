// A real HTTP server on loopback that serves what a test tells it to and notes what it is asked.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace platform {

class WebServer {
public:
  struct Page {
    std::string body;
    int status = 200;
    std::string location;
    std::chrono::milliseconds delay{};
    bool cutOff = false;  ///< Promises more bytes than it sends.
    /// Where not 0, sends half of the body, then nothing for so long, and then cuts the rest off.
    std::chrono::milliseconds stall{};
  };
  struct Visit {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;
    std::string body;
  };

  WebServer();
  ~WebServer();

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void serve(const std::string& path, Page page);
  std::vector<Visit> takeVisits();

private:
  Page visit(Visit asked);

  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::map<std::string, Page> pages_;
  std::vector<Visit> visits_;
  std::jthread thread_;
};

}  // namespace platform
