// The layout record: a fresh tree of nodes built from a baked layout, its timeline, and its nodes by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/NameMap.h"
#include "engine/layout/NamedNodes.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"

namespace engine {

/// The tree belongs to the parent that it is built into. The record only refers to it, and may be dropped.
class Layout final : public NamedNodes {
public:
  /// Builds the layout of that dotted name, such as "res.gres.KickBox". Throws LayoutError if there is none.
  static Layout build(std::string_view name, Node& parent);
  /// `name` is for what it tells of a fault.
  static Layout build(std::shared_ptr<const LayoutData> data, Node& parent, std::string_view name = {});
  /// Builds only the node called `part`, with all that is on it; it is the record's root.
  static Layout buildPart(std::string_view name, std::string_view part, Node& parent);
  /// Appends to a list or paged view an item of the size of `part`, with `part` in it at its own place.
  static Layout buildItem(std::string_view name, std::string_view part, Node& list);

  Node& root() const { return *root_; }
  Timeline& animation() const { return *animation_; }
  /// Plays a clip for as long as the root is on stage.
  void play(std::string_view clip, Play how) const { animation_->play(clip, how, root()); }

  /// A stored node; else the node that was found under the name before, even if it has moved since; else
  /// the nearest one below the root.
  Node* find(std::string_view name) const override;
  void store(std::string_view name, Node& node) { known_[std::string(name)] = node; }
  std::string_view layoutName() const override { return name_; }
  /// The root, or the item that holds it.
  Node* built() const override { return built_ ? built_.get() : root_.get(); }

private:
  Layout() = default;

  std::string name_;
  Handle<Node> root_;
  Handle<Node> built_;
  std::shared_ptr<Timeline> animation_;
  mutable NameMap<Handle<Node>> known_;
};

}  // namespace engine
