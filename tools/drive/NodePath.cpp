/*
 * Resolves a path step by step: the nodes matched by one step become the roots searched for the
 * next, and the final list is reordered by visibility. The reverse direction climbs the parents
 * and joins what names or tags they have.
 */
#include "drive/NodePath.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace drive {
namespace {

using engine::Node;

std::string tagStep(const Node& node) {
  return '#' + std::to_string(node.tag());
}

void collect(Node& root, std::string_view step, std::vector<Node*>& matches) {
  if (step.starts_with('@')) {
    const auto& children = root.content().children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      // Compared as text, so "@2" finds the third child, while "@02" or a place past the end finds
      // nothing.
      if (step.substr(1) == std::to_string(i)) matches.push_back(children[i].get());
    }
    return;
  }
  std::vector<Node*> queue{&root};
  // Walks by index because the pushes below may reallocate the queue; first in, first out puts
  // shallow nodes before deep ones.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (const auto& child : queue[next]->children()) {
      queue.push_back(child.get());
      if (step.starts_with('#') ? tagStep(*child) == step : child->name() == step)
        matches.push_back(child.get());
    }
  }
}

}  // namespace

std::vector<Node*> findNodes(Node& root, std::string_view path) {
  std::vector<Node*> matches{&root};
  while (!path.empty()) {
    const std::string_view step = path.substr(0, path.find('/'));
    // The last step has no "/" after it, so one more than its size would overrun the path.
    path.remove_prefix(std::min(path.size(), step.size() + 1));
    for (Node* parent : std::exchange(matches, {})) collect(*parent, step, matches);
  }
  std::stable_partition(matches.begin(), matches.end(), [](const Node* node) { return node->isShown(); });
  return matches;
}

std::string pathOf(const Node& node) {
  if (!node.parent()) return {};
  std::string path = pathOf(*node.parent());
  if (node.name().empty() && node.tag() == engine::kNoTag) return path;
  if (!path.empty()) path += '/';
  return path + (node.name().empty() ? tagStep(node) : node.name());
}

}  // namespace drive
