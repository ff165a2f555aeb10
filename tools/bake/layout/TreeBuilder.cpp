/*
 * Turns source items into draft nodes. An item is copied as its controls ask, and each copy
 * becomes a node, the nodes of a group or those of a part. amend() lays keys, tracks and children
 * over a node, both when it is made and when it is overridden, while a Setting carries the scope
 * and defaults down the tree. Overrides and tracks find nodes by name, so they must run after
 * those nodes exist.
 */
#include "bake/layout/TreeBuilder.h"

#include <algorithm>

#include <fmt/format.h>

#include "bake/core/Expand.h"

namespace bake {
namespace {

constexpr int kDeepest = 64;

const NodeKind& kindOf(const Value& item) {
  // The first key that names a kind decides.
  for (const Value::Entry& entry : item.entries()) {
    if (const NodeKind* kind = findNodeKind(entry.key.text())) return *kind;
  }
  std::vector<std::string_view> words;
  for (const NodeKind& kind : nodeKinds()) words.push_back(kind.word);
  item.fail(fmt::format("expected 'use', 'nodes' or a kind of node ({})", fmt::join(words, ", ")));
}

// Accepts a key that at least one kind takes; for the other kinds defaultsFor() drops it without a
// fault.
void checkDefaults(const Value& defaults) {
  for (const Value::Entry& entry : defaults.entries()) {
    const std::string& key = entry.key.text();
    const auto knows = [&](const NodeKind& kind) { return kind.word == key || kind.takes(key); };
    if (key != "tracks" && std::ranges::none_of(nodeKinds(), knows))
      entry.key.fail(fmt::format("unknown key '{}'", key));
  }
}

// Those of the defaults that a node of this kind can have, then those that stand under the kind's name.
Value defaultsFor(const NodeKind& kind, const Value& defaults) {
  // From {z: 1, fontSize: 20, ttf: {fontSize: 30}} a sprite gets z 1, and a ttf gets z 1 and
  // fontSize 30.
  Value::Map general = defaults.entries();
  std::erase_if(general, [&](const Value::Entry& entry) {
    return entry.key.text() != "tracks" && !kind.takes(entry.key.text());
  });
  return Value(general).overlaidBy(defaults[kind.word]);
}

// One source over another: keys replace keys, and tracks replace tracks of the same property.
Value overlaid(const Value& under, const Value& over) {
  Value both = under.overlaidBy(over);
  // When both have tracks they are combined by property, so an item that animates `at` keeps the
  // `opacity` track of its defaults.
  if (!under["tracks"] || !over["tracks"]) return both;
  return both.overlaidBy(Value::Map{{std::string("tracks"), under["tracks"].overlaidBy(over["tracks"])}})
      .placedAt(both.where());
}

}  // namespace

TreeBuilder::Setting TreeBuilder::Setting::within(const Value& source, const Scope& inner) const {
  if (depth > kDeepest) source.fail("this part holds itself");
  // Inner defaults go last, as makeNode() lays them on in order and the last wins.
  Setting setting{inner, defaults, depth + 1};
  checkDefaults(source["defaults"]);
  if (source["defaults"]) setting.defaults.push_back(source["defaults"]);
  return setting;
}

void TreeBuilder::addItems(const Value& items, const Setting& setting, Nodes& siblings) const {
  for (const Value& item : items.items()) {
    errors_.attempt(item.where(), [&] { addItem(item, setting, siblings); });
  }
}

void TreeBuilder::addItem(const Value& item, const Setting& setting, Nodes& siblings) const {
  const Value source = withoutControls(item).without({"override"});
  // Collected apart, so that the item's overrides see only its own nodes, from all its copies, and
  // an item that throws adds none.
  Nodes made;
  for (const Scope& copy : copiesOf(item, setting.scope)) addCopy(source, setting, copy, made);
  applyOverrides(item["override"], setting, made);
  std::ranges::move(made, std::back_inserter(siblings));
}

void TreeBuilder::addCopy(const Value& item, const Setting& setting, const Scope& scope,
                          Nodes& siblings) const {
  if (item.has("use")) return addPart(item, setting, scope, siblings);
  if (!item.has("nodes")) return siblings.push_back(makeNode(item, setting, scope));
  item.checkKeys({"nodes", "defaults"});
  // A group makes no node of its own: its items become siblings here, under the group's defaults.
  addItems(item["nodes"], setting.within(item, scope), siblings);
}

void TreeBuilder::addPart(const Value& item, const Setting& setting, const Scope& scope,
                          Nodes& siblings) const {
  const std::string name = expand(item["use"], scope).text();
  const Value& part = parts_[name];
  if (!part) item["use"].fail(fmt::format("there is no part '{}'", name));
  Nodes made;
  const Scope inner = withParams(part["params"], expand(item["with"], scope), scope);
  addItem(part.without({"params"}), setting.within({}, inner), made);
  // The part's body sees its parameters, but the keys written beside `use` are expanded in the
  // caller's scope. They go over each top node that the part made.
  for (DraftNode& node : made) amend(node, item.without({"use", "with"}), setting, scope);
  std::ranges::move(made, std::back_inserter(siblings));
}

DraftNode TreeBuilder::makeNode(const Value& item, const Setting& setting, const Scope& scope) const {
  const NodeKind& kind = kindOf(item);
  Value source;
  for (const Value& defaults : setting.defaults) source = overlaid(source, defaultsFor(kind, defaults));
  // `sprite: Hero` gives the name Hero, which a written `name` key can still replace.
  DraftNode node{&kind, Value::Map{{std::string("name"), expand(item[kind.word], scope)}}};
  amend(node, overlaid(source, item.without({kind.word})), setting, scope);
  node.keys = node.keys.placedAt(item.where());
  return node;
}

void TreeBuilder::amend(DraftNode& node, const Value& source, const Setting& setting,
                        const Scope& scope) const {
  const Value keys = source.without({"children", "defaults", "tracks"});
  errors_.attempt(source.where(), [&] { node.keys = node.keys.overlaidBy(expand(keys, scope)); });
  // A track written here replaces the node's whole track of that property. Without this, addKeys()
  // would add to the old keys, which is how addTracks() uses it.
  for (const Value::Entry& track : source["tracks"].entries()) node.tracks.erase(track.key.text());
  addKeys(node, source["tracks"], scope);
  // The source's own defaults reach its children, not the node itself.
  addItems(source["children"], setting.within(source, scope), node.children);
}

void TreeBuilder::applyOverrides(const Value& overrides, const Setting& setting, Nodes& nodes) const {
  for (const Value::Entry& entry : overrides.entries()) {
    errors_.attempt(entry.key.where(), [&] {
      for (const Scope& copy : copiesOf(entry.value, setting.scope)) {
        // The name is expanded for each copy, so one repeated override can reach several nodes.
        DraftNode& node = findNode(nodes, expand(entry.key, copy));
        // The node stays in the tree, only marked, and later lookups pass over it and its
        // children.
        node.removed = expand(entry.value["remove"], copy).booleanOr(false);
        amend(node, withoutControls(entry.value).without({"remove"}), setting, copy);
      }
    });
  }
}

void TreeBuilder::addTracks(const Value& source, const Scope& scope, Nodes& nodes) const {
  if (source.isList()) {
    for (const Value& item : source.items()) addTracks(item, scope, nodes);
    return;
  }
  for (const Value::Entry& entry : source.entries()) {
    errors_.attempt(entry.key.where(), [&] {
      for (const Scope& copy : copiesOf(entry.value, scope)) {
        addKeys(findNode(nodes, expand(entry.key, copy)), withoutControls(entry.value), copy);
      }
    });
  }
}

void TreeBuilder::addKeys(DraftNode& node, const Value& tracks, const Scope& scope) const {
  for (const Value::Entry& entry : tracks.entries()) {
    errors_.attempt(entry.key.where(), [&] {
      const Field& field = trackField(entry.key, *node.kind);
      // try_emplace keeps a track that is already there, so new keys join the old ones.
      node.tracks.try_emplace(entry.key.text(), field, catalog_, keyLists_)
          .first->second.add(entry.value, scope);
    });
  }
}

Scope withParams(const Value& params, const Value& given, Scope scope) {
  std::vector<std::string_view> names;
  for (const Value::Entry& param : params.entries()) names.push_back(param.key.text());
  given.checkKeys(names);
  for (const auto& [key, fallback] : params.entries()) {
    const std::string& name = key.text();
    // Bound in order, so a default can use the parameters before it: with w at 10, `half: ${w /
    // 2}` gives 5. Given values are taken as they are, so callers expand them first.
    scope = scope.with(name, asVariable(given.has(name) ? given[name] : expand(fallback, scope)));
  }
  return scope;
}

}  // namespace bake
