// Writes out the `nodes`, `override` and `tracks` of a layout's source as a tree. A faulty node is reported
// and the work goes on, so that one bake shows every fault.
#pragma once

#include <vector>

#include "bake/layout/DraftNode.h"

namespace bake {

class TreeBuilder {
public:
  using Nodes = std::vector<DraftNode>;

  // What an item gets from the items round it.
  struct Setting {
    Scope scope;
    std::vector<Value> defaults;  // outermost first
    int depth = 0;

    Setting within(const Value& source, const Scope& inner) const;
  };

  TreeBuilder(Value parts, Value keyLists, const Catalog& catalog, Errors& errors)
      : parts_(std::move(parts)), keyLists_(std::move(keyLists)), catalog_(catalog), errors_(errors) {}

  void addItems(const Value& items, const Setting& setting, Nodes& siblings) const;
  void applyOverrides(const Value& overrides, const Setting& setting, Nodes& nodes) const;
  // Adds keys to the tracks of nodes, by their names.
  void addTracks(const Value& source, const Scope& scope, Nodes& nodes) const;

private:
  void addItem(const Value& item, const Setting& setting, Nodes& siblings) const;
  void addCopy(const Value& item, const Setting& setting, const Scope& scope, Nodes& siblings) const;
  void addPart(const Value& item, const Setting& setting, const Scope& scope, Nodes& siblings) const;
  DraftNode makeNode(const Value& item, const Setting& setting, const Scope& scope) const;
  void amend(DraftNode& node, const Value& source, const Setting& setting, const Scope& scope) const;
  void addKeys(DraftNode& node, const Value& tracks, const Scope& scope) const;

  Value parts_;
  Value keyLists_;
  const Catalog& catalog_;
  Errors& errors_;
};

// `scope` with each of `params` set to its value in `given`, or else to its default.
Scope withParams(const Value& params, const Value& given, Scope scope);

}  // namespace bake
