// Reaches nodes by name as the kind that they are. Code relies on its layout, so a name that is not there, or
// is of another kind, throws a LayoutError.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/Handle.h"

namespace engine {

class Button;
class Label;
class ListView;
class LoadingBar;
class Node;
class PageView;
class Panel;
class ParticleEmitter;
class Sprite;
class TextField;
class Widget;

struct LayoutError : std::runtime_error {
  explicit LayoutError(const std::string& what, std::string layout = {}, Node* built = nullptr);

  std::string layout;  ///< Its dotted name, where it is known.
  Handle<Node> built;  ///< What has been built of it, which comes down again.
};

class NamedNodes {
public:
  virtual ~NamedNodes() = default;

  /// Null when there is no such node.
  virtual Node* find(std::string_view name) const = 0;
  /// The dotted name of the layout that the nodes come from, where it is known.
  virtual std::string_view layoutName() const { return {}; }
  /// The node that holds what was built of it, where there is one.
  virtual Node* built() const { return nullptr; }

  Node& node(std::string_view name) const;
  Widget& widget(std::string_view name) const;
  /// A widget that its kind or its layout makes a control: a button, or another widget whose touch the layout
  /// turns on. Whether it takes a touch at this moment (greyed, switched off, hidden) does not matter.
  Widget& control(std::string_view name) const;
  /// Also an image, or the picture of a button, a panel or a bar.
  Sprite& sprite(std::string_view name) const;
  Button& button(std::string_view name) const;
  Panel& panel(std::string_view name) const;
  /// Of either kind of font.
  Label& label(std::string_view name) const;
  LoadingBar& bar(std::string_view name) const;
  ListView& list(std::string_view name) const;
  PageView& pages(std::string_view name) const;
  TextField& field(std::string_view name) const;
  ParticleEmitter& emitter(std::string_view name) const;
};

/// The first node of that name below `root`, level by level. The items of a list count as its children.
Node* findBelow(Node& root, std::string_view name);

/// The named nodes below one node, such as a row of a list or one of several seats that share their names.
class Subtree final : public NamedNodes {
public:
  explicit Subtree(Node& root) : root_(&root) {}
  /// Part of a layout: a fault names the layout, and what was built of it comes down.
  Subtree(Node& root, std::string layout, Node* built)
      : root_(&root), layout_(std::move(layout)), built_(built) {}
  /// Part of what `whole` holds, which tells of a fault as `whole` would.
  Subtree(const NamedNodes& whole, Node& root)
      : Subtree(root, std::string(whole.layoutName()), whole.built()) {}

  Node* find(std::string_view name) const override { return findBelow(*root_, name); }
  std::string_view layoutName() const override { return layout_; }
  Node* built() const override { return built_; }
  Node& root() const { return *root_; }

private:
  Node* root_;
  std::string layout_;
  Node* built_ = nullptr;
};

}  // namespace engine
