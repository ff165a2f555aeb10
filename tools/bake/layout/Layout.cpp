/*
 * Merges a layout with the files it extends, builds one tree of nodes from them and flattens it
 * into lists of nodes and tracks. The order matters: first the layers, bases before what extends
 * them, then the names that formulas use, then the tree, then the flat lists. Clips are baked
 * last; they and the tracks both raise the last frame, which is the length unless a layer writes
 * one.
 */
#include "bake/layout/Layout.h"

#include <algorithm>

#include <fmt/core.h>

#include "bake/Json.h"
#include "bake/core/Expand.h"
#include "bake/layout/TreeBuilder.h"

namespace bake {
namespace {

// "res.gres.solt1.BigWin" and "gres.solt1.BigWin" are res/gres/solt1/BigWin.yaml.
std::string sourcePath(std::string name) {
  // Every dot turns into a slash, so a name comes without its extension, which would become a part
  // of the path.
  std::ranges::replace(name, '.', '/');
  return fmt::format("res/{}.yaml", bakedPath(name));
}

class Compiler {
public:
  Compiler(const Sources& sources, const Catalog& catalog, Errors& errors)
      : sources_(sources), catalog_(catalog), errors_(errors), scope_(sources) {}

  Value compile(const std::string& path) {
    addLayer(path, {}, {});
    bindNames();
    std::vector<DraftNode> tree = buildTree();
    for (const DraftNode& root : tree) flatten(root, -1);
    const Value clips = bakeClips();
    return Value::Map{member("length", double(expand(last("length"), scope_).integerOr(lastFrame_))),
                      member("speed", expand(last("speed"), scope_).numberOr(1)), member("clips", clips),
                      member("nodes", nodes_), member("tracks", tracks_)};
  }

private:
  // The layers are the file and all that it extends, bases first, each once.
  void addLayer(const std::string& path, Where askedFrom, std::set<std::string> derived) {
    // `derived` is a copy and holds just the chain that led here, so two bases may share a third.
    // Only a file that comes back in its own chain fails.
    if (!derived.insert(path).second) throw Error(askedFrom, fmt::format("{} extends itself", path));
    if (added_.contains(path)) return;
    const Value file = sources_.yaml(path, askedFrom);
    file.checkKeys({"template", "extends", "params", "with", "vars", "parts", "keys", "defaults", "root",
                    "into", "nodes", "override", "tracks", "clips", "length", "speed"});
    const Value& bases = file["extends"];
    for (const Value& base : bases.isText() ? Value::List{bases} : bases.items()) {
      addLayer(sourcePath(base.text()), base.where(), derived);
    }
    // If C extends A and B, and both extend D, the layers are D, A, B, C.
    added_.insert(path);
    layers_.push_back(file);
  }

  void bindNames() {
    // `with` is expanded before the parameters are set, so its values cannot use them; the vars
    // come after and can.
    scope_ = withParams(merged("params"), expand(merged("with"), scope_), scope_);
    for (const Value& layer : layers_) scope_ = withVars(layer["vars"], scope_);
  }

  std::vector<DraftNode> buildTree() const {
    const TreeBuilder builder(merged("parts"), merged("keys"), catalog_, errors_);
    const TreeBuilder::Setting bare{scope_};
    const Value root = last("root") ? last("root") : Value::Map{member("node", std::string("Scene"))};
    std::vector<DraftNode> tree;
    builder.addItems(Value::List{root}, bare, tree);
    // There is none if the item failed and was reported, and more than one if it repeats or its
    // part makes several.
    if (tree.size() != 1) root.fail("the root must be one node");

    Value holder;
    for (const Value& layer : layers_) {
      const TreeBuilder::Setting setting = bare.within(layer, scope_);
      DraftNode& parent = holder ? findNode(tree, holder) : tree.front();
      builder.addItems(layer["nodes"], setting, parent.children);
      builder.applyOverrides(layer["override"], setting, tree);
      builder.addTracks(layer["tracks"], scope_, tree);
      // Set after this layer's own nodes are in, so `into` says where the nodes of later layers
      // go.
      if (layer.has("into")) holder = expand(layer["into"], scope_);
    }
    if (tree.front().removed) root.fail("the root cannot be removed");
    return tree;
  }

  void flatten(const DraftNode& node, int parent) {
    if (node.removed) return;
    // Taken before the children are added, so a parent stands before its children and they refer
    // to it by its position; the root has -1.
    const int index = int(nodes_.size());
    Value::Map baked{member("kind", std::string(node.kind->baked)), member("parent", double(parent))};
    // A node whose fields fail is still added below, so the positions of the others hold.
    errors_.attempt(node.keys.where(), [&] {
      std::ranges::move(readFields(node.keys, node.kind->fields, catalog_), std::back_inserter(baked));
      if (!node.kind->requiredKey.empty()) node.keys.required(node.kind->requiredKey);
    });
    nodes_.push_back(std::move(baked));

    for (const auto& [property, track] : node.tracks) {
      // A track may have lost all its keys again, and lastFrame() needs at least one.
      if (track.empty()) continue;
      tracks_.push_back(Value::Map{member("node", double(index)), member("property", property),
                                   member("keys", track.bakedKeys())});
      lastFrame_ = std::max(lastFrame_, track.lastFrame());
    }
    for (const DraftNode& child : node.children) flatten(child, index);
  }

  Value bakeClips() {
    const Value clips = expand(merged("clips"), scope_);
    Value::Map baked;
    for (const auto& [name, window] : clips.entries()) {
      if (window.items().size() != 2) window.fail("expected [first frame, last frame]");
      const int first = window.items()[0].integer();
      const int end = window.items()[1].integer();
      if (first < 0 || end < first) window.fail("a clip runs forward, from frame 0 at the earliest");
      baked.push_back({name, Value::List{double(first), double(end)}});
      // With tracks that end at 40 and a clip [30, 60], the last frame becomes 60.
      lastFrame_ = std::max(lastFrame_, end);
    }
    return baked;
  }

  Value merged(std::string_view key) const {
    Value map;
    for (const Value& layer : layers_) map = map.overlaidBy(layer[key]);
    return map;
  }

  // Takes the value whole from the latest layer that has one, where merged() lays the layers over
  // each other.
  Value last(std::string_view key) const {
    Value value;
    for (const Value& layer : layers_) {
      if (layer[key]) value = layer[key];
    }
    return value;
  }

  const Sources& sources_;
  const Catalog& catalog_;
  Errors& errors_;
  Scope scope_;
  std::set<std::string> added_;
  std::vector<Value> layers_;
  Value::List nodes_;
  Value::List tracks_;
  int lastFrame_ = 0;
};

}  // namespace

std::optional<Value> compileLayout(const std::string& path, const Sources& sources, const Catalog& catalog,
                                   Errors& errors) {
  // Read from this file alone, so a layout that extends a template is still compiled.
  if (sources.yaml(path)["template"].booleanOr(false)) return std::nullopt;
  return Compiler(sources, catalog, errors).compile(path);
}

}  // namespace bake
