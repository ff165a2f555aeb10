// A layout that the code cannot be built from, such as one that lacks a node that the code needs or has it of
// another kind, ends only the handler that met it. What was built of it comes down, so that a box, a row or
// a tile does not show half made; one console line names the layout and the node; the game goes on.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/layout/NamedNodes.h"

namespace engine {

class BrokenLayouts {
public:
  using Listener = std::function<void(const LayoutError&)>;

  /// Hears each fault once, after it has been told on the console.
  void listen(Listener listener) { listener_ = std::move(listener); }

  /// False if the call met a broken layout.
  template <class Call>
  bool survive(Call&& call) {
    try {
      call();
      return true;
    } catch (const LayoutError& error) {
      report(error);
      return false;
    }
  }

  /// What has been told; tests and the driver take any of it as a failure.
  const std::set<std::string>& faults() const { return told_; }

private:
  void report(const LayoutError& error);

  Listener listener_;
  std::set<std::string> told_;
};

}  // namespace engine
