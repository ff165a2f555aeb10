/*
 * Hands each request to a worker thread that runs libcurl's multi interface, and brings the
 * response back to the completion given with it. A ticket ties the two together: the completion
 * waits in `waiting_` on the caller's side, while the ticket and the request cross over. The
 * threads exchange work through two trays under one mutex, and a response stays in its tray until
 * `poll` is called.
 */
#include "platform/net/CurlHttpClient.h"

#include <mutex>
#include <thread>
#include <utility>

#include "platform/net/Transfer.h"

namespace platform {

/// The thread that drives libcurl, with a tray for what goes to it and one for what comes back.
class CurlHttpClient::Carrier {
public:
  explicit Carrier(std::optional<SocketRoute> route) : route_(std::move(route)) {}

  using Responses = std::vector<std::pair<Ticket, engine::HttpResponse>>;

  void submit(Ticket ticket, engine::HttpRequest request) {
    const std::scoped_lock lock(trays_);
    requests_.emplace_back(ticket, std::move(request));
    // libcurl remembers a wake-up that comes between two waits, so a request submitted just before
    // `run` waits is not left for up to a minute.
    curl_multi_wakeup(multi_.get());
  }

  Responses takeResponses() {
    const std::scoped_lock lock(trays_);
    return std::exchange(responses_, {});
  }

private:
  using Requests = std::vector<std::pair<Ticket, engine::HttpRequest>>;

  struct Running {
    Ticket ticket;
    std::unique_ptr<Transfer> transfer;
  };

  void run(const std::stop_token& stop) {
    constexpr int kIdleMilliseconds = 60'000;
    // Ends the idle wait when the destructor asks for a stop, which its join would otherwise sit
    // out.
    const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi_.get()); });
    while (!stop.stop_requested()) {
      startRequests();
      int count = 0;
      curl_multi_perform(multi_.get(), &count);
      while (const CURLMsg* ended = curl_multi_info_read(multi_.get(), &count)) {
        finish(ended->easy_handle, ended->data.result);
      }
      curl_multi_poll(multi_.get(), nullptr, 0, kIdleMilliseconds, nullptr);
    }
    // An easy handle must leave the multi handle before it is freed, and `running_` is destroyed
    // before `multi_`.
    for (const auto& [handle, running] : running_) curl_multi_remove_handle(multi_.get(), handle);
  }

  Requests takeRequests() {
    const std::scoped_lock lock(trays_);
    return std::exchange(requests_, {});
  }

  void startRequests() {
    for (auto& [ticket, request] : takeRequests()) {
      auto transfer = std::make_unique<Transfer>(std::move(request), route_ ? &*route_ : nullptr);
      CURL* handle = transfer->handle();
      running_.emplace(handle, Running{ticket, std::move(transfer)});
      // A handle that was not added never turns up among libcurl's messages, so its request has to
      // be ended here to get a response at all.
      if (curl_multi_add_handle(multi_.get(), handle) != CURLM_OK) finish(handle, CURLE_FAILED_INIT);
    }
  }

  // The transfer, and with it the request and all that its body's receiver holds, goes before the response
  // is handed over: whoever hears of the end may count on nothing of the request being left on this thread.
  void finish(CURL* handle, CURLcode result) {
    curl_multi_remove_handle(multi_.get(), handle);
    Running ended = std::move(running_.extract(handle).mapped());
    engine::HttpResponse response = ended.transfer->finish(result);
    ended.transfer.reset();
    const std::scoped_lock lock(trays_);
    responses_.emplace_back(ended.ticket, std::move(response));
  }

  std::optional<SocketRoute> route_;
  Owned<CURLM, curl_multi_cleanup> multi_{curl_multi_init()};
  std::map<CURL*, Running> running_;
  std::mutex trays_;
  Requests requests_;
  Responses responses_;
  // Last, so that it starts once the trays and the multi handle exist, and is stopped and joined
  // before they go.
  std::jthread thread_{[this](const std::stop_token& stop) { run(stop); }};
};

CurlHttpClient::CurlHttpClient(std::optional<SocketRoute> route) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  carrier_ = std::make_unique<Carrier>(std::move(route));
}

CurlHttpClient::~CurlHttpClient() {
  // Reset by hand, since members outlive the destructor's body and the worker must be done with
  // libcurl before the global cleanup.
  carrier_.reset();
  curl_global_cleanup();
}

void CurlHttpClient::send(engine::HttpRequest request, Completion done) {
  waiting_.emplace(++lastTicket_, std::move(done));
  carrier_->submit(lastTicket_, std::move(request));
}

void CurlHttpClient::poll() {
  for (auto& [ticket, response] : carrier_->takeResponses()) {
    // The entry leaves the map before its completion runs, so a completion may itself call `send`.
    waiting_.extract(ticket).mapped()(std::move(response));
  }
}

}  // namespace platform
