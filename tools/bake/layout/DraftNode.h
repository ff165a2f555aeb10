// A node of a layout that is being compiled: written out, but still open to overrides.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/layout/NodeKinds.h"
#include "bake/layout/Track.h"

namespace bake {

struct DraftNode {
  const NodeKind* kind = nullptr;
  Value keys;  // expanded
  std::map<std::string, Track> tracks;
  std::vector<DraftNode> children;
  bool removed = false;
};

// The one node among `nodes` and their descendants that is called so: "name", or "ancestor/name" where names
// repeat.
DraftNode& findNode(std::vector<DraftNode>& nodes, const Value& path);

}  // namespace bake
