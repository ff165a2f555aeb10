/*
 * Turns a name into a reference of the wanted type by looking it up through the virtual `find` and
 * checking the result with a dynamic cast. The typed getters share one template, and `control`
 * adds a test of its own. A failed lookup ends in one function that throws, so no getter returns
 * without a node.
 */
#include "engine/layout/NamedNodes.h"

#include <fmt/core.h>

#include "engine/Nodes.h"

namespace engine {
namespace {

[[noreturn]] void lacks(const NamedNodes& nodes, std::string_view name, std::string_view kind) {
  const std::string_view layout = nodes.layoutName();
  throw LayoutError(
      fmt::format("the layout {}{}has no {} named \"{}\"", layout, layout.empty() ? "" : " ", kind, name),
      std::string(layout), nodes.built());
}

template <class T>
T& as(const NamedNodes& nodes, std::string_view name, std::string_view kind) {
  // `find` gives null for an absent name and the cast gives null for another kind, so both cases
  // end in the same error.
  if (auto* found = dynamic_cast<T*>(nodes.find(name))) return *found;
  lacks(nodes, name, kind);
}

}  // namespace

LayoutError::LayoutError(const std::string& what, std::string layout, Node* built)
    : std::runtime_error(what), layout(std::move(layout)) {
  // Kept as a handle, since the error may be caught after the node has been freed.
  if (built) this->built = *built;
}

Node* findBelow(Node& root, std::string_view name) {
  std::vector<Node*> queue{&root};
  // Walks by index because `push_back` may move the vector's storage. `root` itself is never
  // compared, and of several nodes with the name the shallowest wins, then the earliest sibling.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (const auto& child : queue[next]->content().children()) {
      if (child->name() == name) return child.get();
      queue.push_back(child.get());
    }
  }
  return nullptr;
}

Node& NamedNodes::node(std::string_view name) const {
  return as<Node>(*this, name, "node");
}
Widget& NamedNodes::widget(std::string_view name) const {
  return as<Widget>(*this, name, "widget");
}
Widget& NamedNodes::control(std::string_view name) const {
  auto* found = dynamic_cast<Widget*>(find(name));
  // A widget that exists but is no control is reported as a missing button.
  if (!found || !found->isControl()) lacks(*this, name, "button");
  return *found;
}
Sprite& NamedNodes::sprite(std::string_view name) const {
  return as<Sprite>(*this, name, "sprite");
}
Button& NamedNodes::button(std::string_view name) const {
  return as<Button>(*this, name, "button");
}
Panel& NamedNodes::panel(std::string_view name) const {
  return as<Panel>(*this, name, "panel");
}
Label& NamedNodes::label(std::string_view name) const {
  return as<Label>(*this, name, "label");
}
LoadingBar& NamedNodes::bar(std::string_view name) const {
  return as<LoadingBar>(*this, name, "bar");
}
ListView& NamedNodes::list(std::string_view name) const {
  return as<ListView>(*this, name, "list");
}
PageView& NamedNodes::pages(std::string_view name) const {
  return as<PageView>(*this, name, "paged view");
}
TextField& NamedNodes::field(std::string_view name) const {
  return as<TextField>(*this, name, "text field");
}
ParticleEmitter& NamedNodes::emitter(std::string_view name) const {
  return as<ParticleEmitter>(*this, name, "emitter");
}

}  // namespace engine
