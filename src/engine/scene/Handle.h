// A weak reference to a node, for anyone who may outlive it.
#pragma once

#include <memory>

namespace engine {

template <class T>
class Handle {
public:
  Handle() = default;
  Handle(T& node) : node_(&node), alive_(node.aliveFlag()) {}

  /// Null once the node has been freed. A node that was removed is freed at the end of that frame.
  T* get() const { return alive_ && *alive_ ? node_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

private:
  T* node_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

}  // namespace engine
