// The keys of one property of one node, gathered from wherever the source writes them.
#pragma once

#include <map>

#include "bake/Fields.h"
#include "bake/core/Scope.h"

namespace bake {

class Track {
public:
  // `keyLists` are the layout's shared key lists, by name.
  Track(const Field& field, const Catalog& catalog, Value keyLists)
      : field_(&field), catalog_(&catalog), keyLists_(std::move(keyLists)) {}

  // A key replaces any that its frame already has.
  void add(const Value& source, const Scope& scope) { add(source, scope, {}); }

  bool empty() const { return keys_.empty(); }
  int lastFrame() const { return keys_.rbegin()->first; }
  Value bakedKeys() const;

private:
  struct Key {
    Value value;
    bool steps = false;
  };
  // What the runs round some keys do to them.
  struct Run {
    int shift = 0;
    bool steps = false;
    int depth = 0;
  };

  void add(const Value& source, const Scope& scope, Run run);
  void addRun(const Value& source, const Scope& scope, Run outer);
  void addKey(const Value& frames, const Value& source, const Scope& scope, Run run);

  const Field* field_;
  const Catalog* catalog_;
  Value keyLists_;
  std::map<int, Key> keys_;
};

}  // namespace bake
