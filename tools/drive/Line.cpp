#include "drive/Line.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "protocol/Wire.h"

namespace drive {
namespace {

using protocol::JsonDocument;

JsonDocument parsePatch(std::string_view json) {
  const auto patch = JsonDocument::parse(json);
  if (!patch) throw std::runtime_error("not JSON: " + std::string(json));
  return *patch;
}

bool takeOne(int& count) {
  return count > 0 && count-- > 0;
}

template <class T>
std::optional<T> takeFirst(std::deque<T>& queue) {
  if (queue.empty()) return std::nullopt;
  std::optional<T> first = std::move(queue.front());
  queue.pop_front();
  return first;
}

}  // namespace

void Line::patch(std::string_view order, std::string_view json) {
  plan(order).patches.push_back(parsePatch(json));
}

void Line::always(std::string_view order, std::string_view json) {
  plan(order).always = parsePatch(json);
}

Line::Fate Line::fateOf(const std::string& order) {
  Plan& planned = plan(order);
  Fate fate{.requestLost = takeOne(planned.lostRequests), .delay = takeFirst(planned.delays).value_or(0)};
  fate.replyLost = !fate.requestLost && takeOne(planned.lostReplies);
  if (!fate.requestLost && !fate.replyLost && (planned.always || !planned.patches.empty())) {
    fate.falsify = [always = planned.always, once = takeFirst(planned.patches)](protocol::Json& reply) {
      if (always) reply.merge_patch(always->value());
      if (once) reply.merge_patch(once->value());
    };
  }
  if (meddler_) meddler_(order, fate);
  return fate;
}

void Line::send(engine::HttpRequest request, Completion done) {
  Answer answer{.dueFrame = clock_.frames(), .done = std::move(done)};
  if (request.method == "POST") {
    carryOut(request, answer);
  } else {
    answer.response = server_(request);
  }
  underWay_.push_back(std::move(answer));
}

void Line::carryOut(const engine::HttpRequest& request, Answer& answer) {
  answer.order = request.url.substr(request.url.rfind('/') + 1);
  transcript_.add(Transcript::Kind::Request, answer.order,
                  protocol::decodeRequest(request.headers, request.body).value_or(JsonDocument()));

  const Fate fate = fateOf(answer.order);
  answer.dueFrame += std::llround(fate.delay * VirtualClock::kFramesPerSecond);
  if (fate.requestLost) return;
  engine::HttpResponse response = server_(request);
  if (fate.replyLost) return;

  answer.response = std::move(response);
  const auto reply = protocol::decodeReply(answer.response.body);
  if (!reply) return;
  answer.reply = *reply;
  if (!fate.falsify) return;
  fate.falsify(answer.reply.value());
  answer.response.body = protocol::encodeReply(answer.reply.text());
}

bool Line::hasReplyDue() const {
  return std::ranges::any_of(underWay_,
                             [this](const Answer& answer) { return answer.dueFrame <= clock_.frames() + 1; });
}

void Line::poll() {
  std::vector<Answer> due;
  for (Answer& answer : std::exchange(underWay_, {})) {
    (answer.dueFrame <= clock_.frames() ? due : underWay_).push_back(std::move(answer));
  }
  for (Answer& answer : due) {
    if (!answer.order.empty()) transcript_.add(Transcript::Kind::Reply, answer.order, answer.reply);
    answer.done(std::move(answer.response));
  }
}

}  // namespace drive
