// Hears every request and reply before any view does: it keeps the loading box, shows the error tips, and
// returns to the login screen when the sign-in is no longer valid.
#pragma once

#include <string>

#include "app/net/HttpNet.h"
#include "engine/scene/Events.h"

namespace app {

class MyApp;

class ReplyListener {
public:
  explicit ReplyListener(MyApp& app);

private:
  void onSent(const EvtHttpSend& event);
  void onAnswered(const EvtHttpCB& event);
  void showOutcome(const std::optional<protocol::ServerReply>& reply, engine::Node& scene);
  void showTip(const std::string& text, engine::Node& scene);

  MyApp& app_;
  int mNetNum = 0;  ///< Shown requests that still wait for their reply.
  engine::Subscription sent_;
  engine::Subscription answered_;
};

}  // namespace app
