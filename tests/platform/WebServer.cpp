/*
 * Runs an httplib server on a thread of its own and answers GET and POST from a table that the
 * test fills. Each request goes through visit(), which notes it and copies its page out under the
 * mutex; the answer is then sent without the lock, apart from a stall's wait.
 */
#include "platform/WebServer.h"

#include <httplib.h>

namespace platform {

WebServer::WebServer() : server_(std::make_unique<httplib::Server>()) {
  const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
    const Page page =
        visit({request.method, request.path, {request.headers.begin(), request.headers.end()}, request.body});
    std::this_thread::sleep_for(page.delay);
    response.status = page.status;
    if (!page.location.empty()) response.set_header("Location", page.location);
    if (page.stall > std::chrono::milliseconds()) {
      const auto halfAndStall = [this, body = page.body, stall = page.stall](std::size_t offset, std::size_t,
                                                                             httplib::DataSink& sink) {
        // A body of 10 bytes sends 5 here; the next call comes with offset 5, waits, and returns
        // false, which breaks off the answer.
        if (offset == 0) return sink.write(body.data(), body.size() / 2);
        std::unique_lock lock(mutex_);
        stopping_.wait_for(lock, stall, [this] { return stopped_; });
        return false;
      };
      return response.set_content_provider(page.body.size(), "application/octet-stream", halfAndStall);
    }
    if (!page.cutOff) return response.set_content(page.body, "application/octet-stream");
    // One byte more is promised than the body has, so the client sees the answer end too early.
    response.set_content_provider(page.body.size() + 1, "application/octet-stream",
                                  [body = page.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                    sink.write(body.data(), body.size());
                                    return false;
                                  });
  };
  server_->Get(".*", answer).Post(".*", answer).set_keep_alive_max_count(1);
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::jthread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

WebServer::~WebServer() {
  {
    // Set under the lock, or a stall between its check and its wait would miss the notification.
    const std::scoped_lock lock(mutex_);
    stopped_ = true;
  }
  stopping_.notify_all();
  server_->stop();
}

void WebServer::serve(const std::string& path, Page page) {
  const std::scoped_lock lock(mutex_);
  pages_[path] = std::move(page);
}

std::vector<WebServer::Visit> WebServer::takeVisits() {
  const std::scoped_lock lock(mutex_);
  return std::exchange(visits_, {});
}

WebServer::Page WebServer::visit(Visit asked) {
  const std::scoped_lock lock(mutex_);
  // Looked up before the move below empties the path.
  const auto page = pages_.find(asked.path);
  visits_.push_back(std::move(asked));
  return page == pages_.end() ? Page{"There is no such page here.", 404} : page->second;
}

}  // namespace platform
