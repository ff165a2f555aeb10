/*
 * Passes requests to a server function and hands the replies back in later polls, timed in frames
 * of the virtual clock. Requests sent before the first poll are queued; after it, send() asks the
 * server at once and only the reply is held back. A POST counts as an order, whose plan, looked up
 * by name, says what is lost, delayed or patched. Other requests can be neither lost nor
 * falsified.
 */
#include "drive/Line.h"

#include <algorithm>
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
  // The first test keeps the count from going below zero: 1 gives true and leaves 0, and 0 gives
  // false and stays 0.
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

void Line::send(engine::HttpRequest request, Completion done) {
  if (!connected_) return waiting_.push_back({std::move(request), std::move(done)});
  // Due at once, yet handed over no sooner than the next poll.
  Answer answer{.dueFrame = clock_.frames(), .done = std::move(done)};
  if (request.method == "POST") {
    carryOut(request, answer);
  } else {
    answer.response = server_(request);
  }
  underWay_.push_back(std::move(answer));
}

void Line::carryOut(const engine::HttpRequest& request, Answer& answer) {
  // The last part of the path names the order. Without a slash, npos + 1 wraps round to 0 and the
  // whole URL is the name.
  answer.order = request.url.substr(request.url.rfind('/') + 1);
  transcript_.add(Transcript::Kind::Request, answer.order,
                  protocol::decodeRequest(request.headers, request.body).value_or(JsonDocument()));

  Plan& planned = plan(answer.order);
  Fate fate{.requestLost = takeOne(planned.lostRequests)};
  // A lost request does not use up a planned lost reply: with one of each, the first order loses
  // its request and the second its reply.
  fate.replyLost = !fate.requestLost && takeOne(planned.lostReplies);
  if (meddler_) meddler_(answer.order, fate);

  answer.dueFrame += VirtualClock::framesIn(fate.delay);
  answer.falsify = std::move(fate.falsify);
  // The answer is still queued with its empty response, so the sender's callback runs all the
  // same. A lost reply looks alike to the sender, but there the server has acted.
  if (fate.requestLost) return;
  engine::HttpResponse response = server_(request);
  if (!fate.replyLost) answer.response = std::move(response);
}

bool Line::hasReplyDue() const {
  return !waiting_.empty() || std::ranges::any_of(underWay_, [this](const Answer& answer) {
    return answer.dueFrame <= clock_.frames() + 1;
  });
}

void Line::poll() {
  connected_ = true;
  // The flag must be set before this, or send() would put the requests back into the queue.
  for (auto& [request, done] : std::exchange(waiting_, {})) send(std::move(request), std::move(done));

  // Due answers are taken out before any callback runs, because a callback may send again and so
  // add to underWay_. Replies to such requests wait for the next poll.
  std::vector<Answer> due;
  for (Answer& answer : std::exchange(underWay_, {}))
    (isDue(answer) ? due : underWay_).push_back(std::move(answer));
  for (Answer& answer : due) deliver(answer);
}

bool Line::isDue(Answer& answer) {
  // Each reply takes one delay at most, the moment that it is first looked at.
  if (!std::exchange(answer.seen, true))
    answer.dueFrame += VirtualClock::framesIn(takeFirst(plan(answer.order).delays).value_or(0));
  return answer.dueFrame <= clock_.frames();
}

void Line::deliver(Answer& answer) {
  if (!answer.order.empty()) {
    std::optional<JsonDocument> reply = protocol::decodeReply(answer.response.body);
    // The body is encoded anew only after a change; otherwise the server's own bytes go through.
    if (reply && falsify(answer, reply->value())) answer.response.body = protocol::encodeReply(reply->text());
    transcript_.add(Transcript::Kind::Reply, answer.order, reply.value_or(JsonDocument()));
  }
  answer.done(std::move(answer.response));
}

bool Line::falsify(const Answer& answer, protocol::Json& reply) {
  Plan& planned = plan(answer.order);
  const auto once = takeFirst(planned.patches);
  // The single patch comes after the lasting one and so wins: {"a":1} always and {"a":2} once give
  // 2. The meddler's change comes last and sees the result of both.
  if (planned.always) reply.merge_patch(planned.always->value());
  if (once) reply.merge_patch(once->value());
  if (answer.falsify) answer.falsify(reply);
  return planned.always || once || answer.falsify;
}

}  // namespace drive
