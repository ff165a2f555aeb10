// Names nodes for scripts: steps joined by "/", each found at any depth below the one before. A step is a
// node's name, "#" and a tag, or "@" and the place of a direct child or list item, counted from 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace drive {

/// Every match: the shown ones first, and among those the nearest to the root first.
std::vector<engine::Node*> findNodes(engine::Node& root, std::string_view path);
/// A path that leads to the node.
std::string pathOf(const engine::Node& node);

}  // namespace drive
