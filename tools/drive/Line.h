// The line between a driven game and its servers, on which orders can be lost, held back and falsified.
// An undisturbed reply arrives with the next frame. Nothing leaves before the first frame, so that a script's
// first lines can decide the fate of the game's first order.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "drive/Transcript.h"
#include "engine/core/NameMap.h"
#include "engine/ports/HttpClient.h"

namespace drive {

class Line final : public engine::HttpClient {
public:
  /// Answers a request at once.
  using Server = std::function<engine::HttpResponse(const engine::HttpRequest&)>;

  /// What happens to one order.
  struct Fate {
    bool requestLost = false;
    bool replyLost = false;
    double delay = 0;
    std::function<void(protocol::Json& reply)> falsify;
  };

  Line(Server server, const VirtualClock& clock, Transcript& transcript)
      : server_(std::move(server)), clock_(clock), transcript_(transcript) {}

  void send(engine::HttpRequest request, Completion done) override;
  void poll() override;

  /// The next requests never reach the server.
  void fail(std::string_view order, int times = 1) { plan(order).lostRequests += times; }
  /// The next requests are carried out, but their replies never come.
  void loseReply(std::string_view order, int times = 1) { plan(order).lostReplies += times; }
  /// This and the patches also catch a reply that is on its way already.
  void delay(std::string_view order, double seconds) { plan(order).delays.push_back(seconds); }
  /// A JSON merge patch for the next reply, or for all later ones; the patch "{}" ends an `always`.
  void patch(std::string_view order, std::string_view json);
  void always(std::string_view order, std::string_view json);
  /// Has a say in the fate of every order as it leaves; an empty function ends that.
  void meddle(std::function<void(std::string_view order, Fate& fate)> meddler) {
    meddler_ = std::move(meddler);
  }

  /// Whether a reply will arrive with the next frame.
  bool hasReplyDue() const;
  bool isIdle() const { return waiting_.empty() && underWay_.empty(); }

private:
  struct Plan {
    int lostRequests = 0;
    int lostReplies = 0;
    std::deque<double> delays;
    std::deque<protocol::JsonDocument> patches;
    std::optional<protocol::JsonDocument> always;
  };
  struct Answer {
    std::int64_t dueFrame;
    std::string order;  ///< Empty for a download.
    engine::HttpResponse response;
    std::function<void(protocol::Json&)> falsify;
    bool seen = false;
    Completion done;
  };

  Plan& plan(std::string_view order) { return plans_[std::string(order)]; }
  void carryOut(const engine::HttpRequest& request, Answer& answer);
  bool isDue(Answer& answer);
  void deliver(Answer& answer);
  /// False when there was nothing to change.
  bool falsify(const Answer& answer, protocol::Json& reply);

  Server server_;
  const VirtualClock& clock_;
  Transcript& transcript_;
  engine::NameMap<Plan> plans_;
  std::function<void(std::string_view, Fate&)> meddler_;
  bool connected_ = false;
  std::vector<std::pair<engine::HttpRequest, Completion>> waiting_;
  std::vector<Answer> underWay_;
};

}  // namespace drive
