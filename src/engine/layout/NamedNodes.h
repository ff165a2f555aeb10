// Reaches nodes by name as the kind that they are. Code relies on its layout, so a name that is not there, or
// is of another kind, throws a LayoutError.
#pragma once

#include <stdexcept>
#include <string_view>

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
  using std::runtime_error::runtime_error;
};

class NamedNodes {
public:
  virtual ~NamedNodes() = default;

  /// Null when there is no such node.
  virtual Node* find(std::string_view name) const = 0;

  Node& node(std::string_view name) const;
  Widget& widget(std::string_view name) const;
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
  Node* find(std::string_view name) const override { return findBelow(*root_, name); }
  Node& root() const { return *root_; }

private:
  Node* root_;
};

}  // namespace engine
