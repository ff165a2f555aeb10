/*
 * Keeps weak references to listeners and, for each event raised, picks those of its type that are
 * awake, sorts them and calls them in turn. The subscription handed out is the only lasting owner
 * of a listener, so dropping it unsubscribes.
 */
#include "engine/scene/Events.h"

#include <algorithm>

#include "engine/layout/BrokenLayouts.h"
#include "engine/scene/Node.h"

namespace engine {

struct Events::Listener {
  std::type_index type;
  int priority;
  Node* node;  ///< Owns the subscription, and so outlives the listener.
  Handler handler;

  bool isAwake() const { return !node || node->isOnStage(); }

  bool comesBefore(const Listener& other) const {
    if (priority != other.priority) return priority < other.priority;
    if (node && other.node) return node->isDrawnAfter(*other.node);
    return node && !other.node;
  }
};

Subscription Events::add(std::type_index type, int priority, Node* node, Handler handler) {
  std::erase_if(listeners_, [](const auto& listener) { return listener.expired(); });
  auto listener = std::make_shared<Listener>(Listener{type, priority, node, std::move(handler)});
  listeners_.push_back(listener);
  return listener;
}

std::vector<std::weak_ptr<Events::Listener>> Events::audience(std::type_index type) {
  std::vector<std::shared_ptr<Listener>> found;
  for (const auto& entry : listeners_) {
    auto listener = entry.lock();
    if (listener && listener->type == type && listener->isAwake()) found.push_back(std::move(listener));
  }
  // Stable, so listeners of equal fixed priority hear the event in the order they subscribed.
  std::ranges::stable_sort(found, [](const auto& a, const auto& b) { return a->comesBefore(*b); });
  return {found.begin(), found.end()};
}

void Events::deliver(std::type_index type, const void* event) {
  for (const auto& entry : audience(type)) {
    // Locking keeps the handler alive while it runs, even if it drops its own subscription. An
    // earlier handler may have removed this listener or taken its node off the stage, hence the
    // second check.
    const auto listener = entry.lock();
    if (!listener || !listener->isAwake()) continue;
    if (!faults_) {
      listener->handler(event);
    } else {
      faults_->survive([&] { listener->handler(event); });
    }
  }
}

}  // namespace engine
