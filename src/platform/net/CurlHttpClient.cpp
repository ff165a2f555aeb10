#include "platform/net/CurlHttpClient.h"

#include <mutex>
#include <thread>
#include <utility>

#include "platform/net/Transfer.h"

namespace platform {

/// The thread that drives libcurl, with a tray for what goes to it and one for what comes back.
class CurlHttpClient::Carrier {
public:
  using Responses = std::vector<std::pair<Ticket, engine::HttpResponse>>;

  void submit(Ticket ticket, engine::HttpRequest request) {
    const std::scoped_lock lock(mTrays);
    mRequests.emplace_back(ticket, std::move(request));
    curl_multi_wakeup(mMulti.get());
  }

  Responses takeResponses() {
    const std::scoped_lock lock(mTrays);
    return std::exchange(mResponses, {});
  }

private:
  using Requests = std::vector<std::pair<Ticket, engine::HttpRequest>>;

  struct Running {
    Ticket ticket;
    std::unique_ptr<Transfer> transfer;
  };

  void run(const std::stop_token& stop) {
    constexpr int kIdleMilliseconds = 60'000;
    const std::stop_callback wake(stop, [this] { curl_multi_wakeup(mMulti.get()); });
    while (!stop.stop_requested()) {
      startRequests();
      int count = 0;
      curl_multi_perform(mMulti.get(), &count);
      while (const CURLMsg* ended = curl_multi_info_read(mMulti.get(), &count)) {
        finish(ended->easy_handle, ended->data.result);
      }
      curl_multi_poll(mMulti.get(), nullptr, 0, kIdleMilliseconds, nullptr);
    }
    for (const auto& [handle, running] : mRunning) curl_multi_remove_handle(mMulti.get(), handle);
  }

  Requests takeRequests() {
    const std::scoped_lock lock(mTrays);
    return std::exchange(mRequests, {});
  }

  void startRequests() {
    for (auto& [ticket, request] : takeRequests()) {
      auto transfer = std::make_unique<Transfer>(std::move(request));
      CURL* handle = transfer->handle();
      mRunning.emplace(handle, Running{ticket, std::move(transfer)});
      if (curl_multi_add_handle(mMulti.get(), handle) != CURLM_OK) finish(handle, CURLE_FAILED_INIT);
    }
  }

  void finish(CURL* handle, CURLcode result) {
    curl_multi_remove_handle(mMulti.get(), handle);
    const Running ended = std::move(mRunning.extract(handle).mapped());
    const std::scoped_lock lock(mTrays);
    mResponses.emplace_back(ended.ticket, ended.transfer->finish(result));
  }

  Owned<CURLM, curl_multi_cleanup> mMulti{curl_multi_init()};
  std::map<CURL*, Running> mRunning;
  std::mutex mTrays;
  Requests mRequests;
  Responses mResponses;
  std::jthread mThread{[this](const std::stop_token& stop) { run(stop); }};
};

CurlHttpClient::CurlHttpClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  mCarrier = std::make_unique<Carrier>();
}

CurlHttpClient::~CurlHttpClient() {
  mCarrier.reset();
  curl_global_cleanup();
}

void CurlHttpClient::send(engine::HttpRequest request, Completion done) {
  mWaiting.emplace(++mLastTicket, std::move(done));
  mCarrier->submit(mLastTicket, std::move(request));
}

void CurlHttpClient::poll() {
  for (auto& [ticket, response] : mCarrier->takeResponses()) {
    mWaiting.extract(ticket).mapped()(std::move(response));
  }
}

}  // namespace platform
