/*
 * Looks a node up by name or path through a whole tree and accepts only a single match, so that an
 * ambiguous name is refused.
 */
#include "bake/layout/DraftNode.h"

#include <set>

#include <fmt/core.h>

namespace bake {
namespace {

void collect(std::vector<DraftNode>& nodes, std::string_view path, std::set<DraftNode*>& found) {
  const size_t slash = path.find('/');
  for (DraftNode& node : nodes) {
    if (node.removed) continue;
    // The whole path is tried at every depth. In a tree a/a/b, the path a/b reaches b through both
    // a's, and the set keeps it once.
    collect(node.children, path, found);
    if (node.keys["name"].textOr("") != path.substr(0, slash)) continue;
    if (slash == path.npos) {
      found.insert(&node);
    } else {
      collect(node.children, path.substr(slash + 1), found);
    }
  }
}

}  // namespace

DraftNode& findNode(std::vector<DraftNode>& nodes, const Value& path) {
  std::set<DraftNode*> found;
  collect(nodes, path.text(), found);
  if (found.empty()) path.fail(fmt::format("there is no node '{}'", path.text()));
  if (found.size() > 1)
    path.fail(fmt::format("{} nodes are called '{}'; write parent/name", found.size(), path.text()));
  return **found.begin();
}

}  // namespace bake
