// Delivers events, which are plain structs, to everyone who listens for their type.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/ports/Input.h"
#include "engine/scene/Handle.h"

namespace engine {

class BrokenLayouts;
class Node;

/// Raised when a key is let go, unless a text field has the keyboard.
struct KeyReleased {
  Key key;
};

/// Keeps a listener of fixed priority registered for as long as it lives.
using Subscription = std::shared_ptr<void>;

/// Listeners hear an event in this order: fixed priorities below zero; those of nodes on stage, the topmost
/// node first; the other fixed priorities. A listener may raise events and add or remove listeners; one that
/// is added while an event is under way does not hear that event.
class Events {
public:
  template <class Event>
  [[nodiscard]] Subscription listen(int priority, std::function<void(const Event&)> handler) {
    return add(typeid(Event), priority, nullptr, eraseType(std::move(handler)));
  }

  /// For Node::listen, which keeps the subscription.
  template <class Event>
  [[nodiscard]] Subscription listenAs(Node& node, std::function<void(const Event&)> handler) {
    return add(typeid(Event), 0, &node, eraseType(std::move(handler)));
  }

  template <class Event>
  void raise(const Event& event) {
    deliver(typeid(Event), &event);
  }

  /// A listener that meets a broken layout ends there, and the others still hear the event.
  void guardWith(BrokenLayouts& faults) { faults_ = &faults; }

private:
  using Handler = std::function<void(const void*)>;
  struct Listener;

  template <class Event>
  static Handler eraseType(std::function<void(const Event&)> handler) {
    return [handler = std::move(handler)](const void* event) { handler(*static_cast<const Event*>(event)); };
  }

  Subscription add(std::type_index type, int priority, Node* node, Handler handler);
  std::vector<std::weak_ptr<Listener>> audience(std::type_index type);
  void deliver(std::type_index type, const void* event);

  std::vector<std::weak_ptr<Listener>> listeners_;
  BrokenLayouts* faults_ = nullptr;
};

}  // namespace engine
