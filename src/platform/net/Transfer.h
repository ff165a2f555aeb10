// One HTTP request as libcurl carries it out, from its options to its response.
#pragma once

#include <string>

#include <curl/curl.h>

#include "engine/ports/HttpClient.h"
#include "platform/system/Owned.h"

namespace platform {

/// Requests to addresses that begin with `address` go through the Unix socket at `socket`.
struct SocketRoute {
  std::string address;
  std::string socket;
};

class Transfer {
public:
  /// `route`, where there is one, outlives the transfer.
  explicit Transfer(engine::HttpRequest request, const SocketRoute* route = nullptr);
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  CURL* handle() const { return handle_.get(); }
  engine::HttpResponse finish(CURLcode result);

private:
  template <class Value>
  void set(CURLoption option, Value value) {
    curl_easy_setopt(handle(), option, value);
  }
  void setAddress(const SocketRoute* route);
  void setMethodAndBody();
  void setHeaders();
  static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* self);

  engine::HttpRequest request_;
  std::string reply_;
  std::size_t received_ = 0;
  Owned<curl_slist, curl_slist_free_all> headers_;
  Owned<CURL, curl_easy_cleanup> handle_;
};

}  // namespace platform
