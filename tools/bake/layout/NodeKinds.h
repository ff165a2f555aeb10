// The kinds of node that a layout may hold, and the keys and tracks that each may have.
#pragma once

#include <string_view>
#include <vector>

#include "bake/Fields.h"

namespace bake {

struct NodeKind {
  std::string_view word;  // in the source
  std::string_view baked;
  Fields fields;
  std::string_view requiredKey;

  bool takes(std::string_view key) const;
};

const std::vector<NodeKind>& nodeKinds();
const NodeKind* findNodeKind(std::string_view word);

// The reader of a track's values. Throws if a node of `kind` cannot have such a track.
const Field& trackField(const Value& property, const NodeKind& kind);

}  // namespace bake
