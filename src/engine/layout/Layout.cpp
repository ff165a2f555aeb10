/*
 * Turns parsed node descriptions into live nodes: each is created by its kind, given that kind's
 * settings, then the ones that all nodes share. The finished tree is hung under the parent, and
 * the returned record keeps handles into it. Building a part or an item runs the same whole build
 * first and then moves out what is wanted.
 */
#include "engine/layout/Layout.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/Nodes.h"
#include "engine/layout/LayoutData.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

using Kind = NodeData::Kind;

std::string_view trueTypeFont(const NodeData& data) {
  return data.font.empty() ? kSystemFont : std::string_view(data.font);
}

// The overloads for widgets form a ladder: each casts to its base and runs that one first, so the
// derived kind has the last word. Without the cast the call would pick itself again and never end.
// An unset touch leaves the widget as it was constructed.
void setUp(Widget& widget, const NodeData& data) {
  if (data.touch) widget.makeControl(*data.touch);
}

void setUp(Sprite& sprite, const NodeData& data) {
  setUp(static_cast<Widget&>(sprite), data);
  sprite.setPicture(data.picture);
  sprite.setBlend(data.blend.value_or(Blend::Normal));
  sprite.setFlipX(data.flipX);
  sprite.setFlipY(data.flipY);
  if (data.slice) sprite.setSlice(*data.slice);
}

void setUp(Button& button, const NodeData& data) {
  setUp(static_cast<Sprite&>(button), data);
  if (!data.pressed.empty()) button.setPressedPicture(data.pressed);
  if (!data.disabled.empty()) button.setDisabledPicture(data.disabled);
}

// With any word but "left" or "up", or with none, the bar keeps the direction that it was
// constructed with.
void setUp(LoadingBar& bar, const NodeData& data) {
  setUp(static_cast<Sprite&>(bar), data);
  bar.setPercent(data.percent);
  if (data.direction == "left") bar.setDirection(LoadingBar::Direction::Left);
  if (data.direction == "up") bar.setDirection(LoadingBar::Direction::Up);
}

void setUp(Panel& panel, const NodeData& data) {
  setUp(static_cast<Sprite&>(panel), data);
  panel.setBackground(data.background);
  panel.setClipping(data.clip);
}

void setUp(Scroller& scroller, const NodeData& data) {
  setUp(static_cast<Panel&>(scroller), data);
  scroller.setBounce(data.bounce);
}

void setUp(ListView& list, const NodeData& data) {
  setUp(static_cast<Scroller&>(list), data);
  if (data.direction == "horizontal") list.setDirection(ListView::Direction::Horizontal);
  list.setGap(data.gap);
  list.setAlign(data.align);
  list.setScrollBar(data.scrollBar);
}

// At a vertical scale of 0.5 the smallest line is set to twice kLegibleLine, so that it is still
// legible once shrunk. The sign is dropped for mirrored labels, and a scale of 0 is left out since
// it would divide by zero.
void setUp(Label& label, const NodeData& data) {
  label.setWrapWidth(data.wrap);
  label.setFitWidth(data.fit);
  label.setWords(data.words);
  // Legible as the layout draws it; animated scales come and go and do not count.
  if (const float scale = std::abs(data.scale.y); scale > 0) label.setSmallestLine(kLegibleLine / scale);
  label.setAlign(data.align);
  label.setText(data.text);
}

void setUp(TextField& field, const NodeData& data) {
  setUp(static_cast<Widget&>(field), data);
  if (data.limit > 0) field.setLimit(static_cast<std::size_t>(data.limit));
  field.setAlign(data.align);
  field.setPlaceholder(data.placeholder);
  field.setText(data.text);
}

// A missing blend leaves the emitter its own, whereas a sprite without one is set to Normal.
void setUp(ParticleEmitter& emitter, const NodeData& data) {
  if (data.blend) emitter.setBlend(*data.blend);
}

// T picks the setUp overload at compile time. PageView has none of its own, so it gets that of its
// nearest base.
template <class T, class... Args>
std::unique_ptr<Node> make(Stage& stage, const NodeData& data, Args... args) {
  auto node = std::make_unique<T>(stage, args...);
  setUp(*node, data);
  return node;
}

std::unique_ptr<Node> makeKind(Stage& stage, const NodeData& data) {
  switch (data.kind) {
    case Kind::Node: break;
    case Kind::Sprite: return make<Sprite>(stage, data);
    case Kind::Button: return make<Button>(stage, data);
    case Kind::Panel: return make<Panel>(stage, data);
    case Kind::List: return make<ListView>(stage, data);
    case Kind::Pages: return make<PageView>(stage, data);
    case Kind::Bar: return make<LoadingBar>(stage, data);
    case Kind::Label: return make<BitmapLabel>(stage, data, data.font);
    case Kind::Text: return make<TextLabel>(stage, data, data.fontSize, "", trueTypeFont(data));
    case Kind::Field: return make<TextField>(stage, data, data.fontSize, trueTypeFont(data));
    case Kind::Particles: return make<ParticleEmitter>(stage, data, data.file);
  }
  return std::make_unique<Node>(stage);
}

std::unique_ptr<Node> makeNode(Stage& stage, const NodeData& data) {
  auto node = makeKind(stage, data);
  node->setName(data.name);
  node->setTag(data.tag);
  node->setZ(data.z);
  node->setPosition(data.at);
  // Without an anchor or a size in the layout, the node keeps what it has after makeKind; a given
  // one overrides that, so these lines must follow it.
  if (data.anchor) node->setAnchor(*data.anchor);
  if (data.size) node->setSize(*data.size);
  node->setScale(data.scale);
  node->setRotation(data.rotation);
  node->setOpacity(data.opacity);
  node->setTint(data.tint);
  node->setVisible(!data.hidden);
  node->setCascade(true);
  return node;
}

}  // namespace

Layout Layout::build(std::string_view name, Node& parent) {
  auto data = parent.stage().assets().layout(name);
  if (!data) throw LayoutError(fmt::format("there is no layout \"{}\"", name), std::string(name));
  return build(std::move(data), parent, name);
}

Layout Layout::build(std::shared_ptr<const LayoutData> data, Node& parent, std::string_view name) {
  Layout layout;
  layout.name_ = name;
  // The root stays out of the parent until the tree and its timeline are complete. If anything
  // throws before that, the half-built tree is freed here and the parent is untouched.
  std::unique_ptr<Node> root;
  std::vector<Node*> nodes;
  for (const NodeData& description : data->nodes) {
    auto node = makeNode(parent.stage(), description);
    nodes.push_back(node.get());
    if (description.stored) layout.store(description.name, *node);
    if (root) {
      // `nodes` runs parallel to data->nodes, so the index finds the parent, which was made
      // earlier. The first node becomes the root whatever its own parent index says.
      nodes[description.parent]->content().addChild(std::move(node));
    } else {
      root = std::move(node);
    }
  }
  layout.animation_ = std::make_shared<Timeline>(std::move(data), nodes);
  layout.root_ = parent.content().addChild(std::move(root));
  return layout;
}

// The whole layout is built on a temporary node, and what is not moved out goes down with it on
// return. The part must be looked up before root_ is changed, since the search starts from the
// root.
Layout Layout::buildPart(std::string_view name, std::string_view part, Node& parent) {
  Node workbench(parent.stage());
  Layout layout = build(name, workbench);
  Node& kept = layout.node(part);
  kept.moveInto(parent.content());
  layout.root_ = kept;
  return layout;
}

// The item must be in the list before the part can be built into it, so a LayoutError takes it out
// again, lest an empty item remain. Once built_ is set, built() gives the item, and a later fault
// takes down all of it rather than just the part.
Layout Layout::buildItem(std::string_view name, std::string_view part, Node& list) {
  Panel& item = list.content().add<Panel>();
  try {
    Layout layout = buildPart(name, part, item);
    item.setSize(layout.root().size());
    layout.built_ = item;
    return layout;
  } catch (const LayoutError&) {
    item.removeFromParent();
    throw;
  }
}

// A handle whose node is gone counts as unknown, and the new find replaces it. A miss returns null
// and is not remembered, so a node added later can still be found.
Node* Layout::find(std::string_view name) const {
  if (const auto known = known_.find(name); known != known_.end() && known->second)
    return known->second.get();
  Node* found = root_ ? findBelow(*root_, name) : nullptr;
  if (found) known_[std::string(name)] = *found;
  return found;
}

}  // namespace engine
