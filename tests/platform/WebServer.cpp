#include "platform/WebServer.h"

#include <httplib.h>

namespace platform {

WebServer::WebServer() : mServer(std::make_unique<httplib::Server>()) {
  const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
    const Page page =
        visit({request.method, request.path, {request.headers.begin(), request.headers.end()}, request.body});
    std::this_thread::sleep_for(page.delay);
    response.status = page.status;
    if (!page.location.empty()) response.set_header("Location", page.location);
    if (!page.cutOff) return response.set_content(page.body, "application/octet-stream");
    response.set_content_provider(page.body.size() + 1, "application/octet-stream",
                                  [body = page.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                    sink.write(body.data(), body.size());
                                    return false;
                                  });
  };
  mServer->Get(".*", answer).Post(".*", answer).set_keep_alive_max_count(1);
  mPort = mServer->bind_to_any_port("127.0.0.1");
  mThread = std::jthread([this] { mServer->listen_after_bind(); });
  while (!mServer->is_running()) std::this_thread::yield();
}

WebServer::~WebServer() {
  mServer->stop();
}

void WebServer::serve(const std::string& path, Page page) {
  const std::scoped_lock lock(mMutex);
  mPages[path] = std::move(page);
}

std::vector<WebServer::Visit> WebServer::takeVisits() {
  const std::scoped_lock lock(mMutex);
  return std::exchange(mVisits, {});
}

WebServer::Page WebServer::visit(Visit asked) {
  const std::scoped_lock lock(mMutex);
  const auto page = mPages.find(asked.path);
  mVisits.push_back(std::move(asked));
  return page == mPages.end() ? Page{"There is no such page here.", 404} : page->second;
}

}  // namespace platform
