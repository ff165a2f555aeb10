// A node of the scene graph: a place, a look, children, and the actions, timers and listeners that end with
// it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Events.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Canvas;
class Stage;

inline constexpr Vec2 kAnchorCenter{0.5f, 0.5f};
inline constexpr Vec2 kAnchorLeft{0, 0.5f};
inline constexpr Vec2 kAnchorRight{1, 0.5f};

class Node {
public:
  explicit Node(Stage& stage) : stage_(stage) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  Stage& stage() const { return stage_; }
  bool isOnStage() const { return onStage_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // The tree. A parent owns its children, which are kept in drawing order: by z, then by arrival.

  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  Node* childByTag(int tag) const;
  Node* childByName(std::string_view name) const;
  /// Where a layout puts this node's children: the node itself, or the part of it that scrolls.
  virtual Node& content() { return *this; }

  template <class T>
  T& addChild(std::unique_ptr<T> child) {
    T& added = *child;
    adopt(std::move(child));
    return added;
  }
  template <class T>
  T& addChild(std::unique_ptr<T> child, int z, int tag = kNoTag) {
    child->setZ(z);
    if (tag != kNoTag) child->setTag(tag);
    return addChild(std::move(child));
  }
  /// Makes a child from the arguments that follow the stage in its constructor.
  template <class T = Node, class... Args>
  T& add(Args&&... args) {
    return addChild(std::make_unique<T>(stage_, std::forward<Args>(args)...));
  }

  /// Takes the node off the stage at once and frees it after the frame, so a node may remove itself from
  /// inside its own handlers. Does nothing the second time.
  void removeFromParent();
  void removeAllChildren();
  void removeChildByTag(int tag);
  /// Gives the node to another parent, with its position in numbers, its actions and its listeners.
  void moveInto(Node& newParent);

  /// Children with a negative z are drawn under their parent.
  int z() const { return z_; }
  void setZ(int z);
  bool isDrawnAfter(const Node& other) const;

  // Place. The position is that of the anchor, measured from the parent's lower left corner.

  Vec2 position() const { return position_; }
  void setPosition(Vec2 position) { change(position_, position); }
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 anchor);
  Size size() const { return size_; }
  virtual void setSize(Size size);
  Vec2 scale() const { return scale_; }
  void setScale(Vec2 scale) { change(scale_, scale); }
  void setScale(float scale) { setScale({scale, scale}); }
  /// Degrees clockwise by which the x axis and the y axis are turned.
  Vec2 rotation() const { return rotation_; }
  void setRotation(Vec2 degrees) { change(rotation_, degrees); }
  void setRotation(float degrees) { setRotation({degrees, degrees}); }
  Vec2 skew() const { return skew_; }
  void setSkew(Vec2 degrees) { change(skew_, degrees); }

  const Transform& toParent() const;
  Transform toWorld() const;
  Vec2 toWorld(Vec2 local) const { return toWorld().apply(local); }
  Vec2 fromWorld(Vec2 world) const;
  bool containsWorldPoint(Vec2 world) const;

  // Look.

  bool isVisible() const { return visible_; }
  /// Whether the node and all its ancestors are visible.
  bool isShown() const;
  void setVisible(bool visible) { visible_ = visible; }
  void show() { visible_ = true; }
  void hide() { visible_ = false; }
  int opacity() const { return color_.a; }
  void setOpacity(int opacity);
  Color tint() const { return {color_.r, color_.g, color_.b}; }
  void setTint(Color tint) { color_ = {tint.r, tint.g, tint.b, color_.a}; }
  /// Whether children take on this node's opacity and tint. On for widgets and the nodes of a layout.
  void setCascade(bool cascade) { cascade_ = cascade; }
  /// Whether children are cut off, and out of a finger's reach, outside this node's rectangle.
  virtual bool clipsChildren() const { return false; }

  // Time. All of it waits while the node is off the stage, and goes on while it is hidden.

  TaskHandle runAction(const Action& action, int tag = kNoTag);
  /// An action that waits and then calls; a wait of 0 is the next frame.
  TaskHandle after(double seconds, std::function<void()> call, int tag = kNoTag);
  /// Stops actions and timelines, but not timers.
  void stopAllActions();
  void stopActionsByTag(int tag);
  bool hasAction(int tag) const;
  TaskHandle everyFrame(std::function<void(double seconds)> update);
  TaskHandle every(double interval, std::function<void()> tick);
  TaskHandle startTask(Task::Phase phase, Task::Step step, int tag = kNoTag);

  /// Hears events of one type while the node is on stage.
  template <class Event>
  void listen(std::function<void(const Event&)> handler) {
    subscriptions_.push_back(events().listenAs<Event>(*this, std::move(handler)));
  }
  template <class Event>
  void raise(const Event& event) {
    events().raise(event);
  }

  /// For Handle.
  std::shared_ptr<const bool> aliveFlag();

protected:
  /// A parent enters before its children and leaves after them.
  virtual void onEnter() {}
  virtual void onExit() {}
  /// A child came, went, or changed its size or anchor.
  virtual void onChildrenChanged() {}

  /// Draws this node alone, in its own coordinates and with the colour that it has after the cascade.
  virtual void draw(Canvas& /*canvas*/, const Transform& /*toWorld*/, Color /*color*/) const {}
  /// Draws this node and its children. While the canvas asks, it is walked as if drawn, transparent parts
  /// too, so that what will be shown starts decoding.
  virtual void drawTree(Canvas& canvas, const Transform& toWorld, Color color) const;

private:
  friend class Stage;

  void adopt(std::unique_ptr<Node> child);
  void insertInOrder(std::unique_ptr<Node> child);
  std::unique_ptr<Node> extract(const Node& child);
  std::unique_ptr<Node> detach();
  void enter();
  void exit();
  void visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) const;
  Events& events() const;

  template <class T>
  void change(T& member, T value) {
    member = value;
    toParent_.reset();
  }

  Stage& stage_;
  Node* parent_ = nullptr;
  bool visible_ = true;
  bool onStage_ = false;
  bool cascade_ = false;
  Color color_;
  int z_ = 0;
  int tag_ = kNoTag;
  std::uint64_t arrival_ = 0;
  mutable std::uint64_t firstDrawn_ = 0;  ///< The frame in which the node was first drawn, counted from 1.
  std::uint64_t arrivals_ = 0;
  std::vector<std::unique_ptr<Node>> children_;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  Vec2 scale_{1, 1};
  Vec2 rotation_;
  Vec2 skew_;
  mutable std::optional<Transform> toParent_;

  std::string name_;
  std::vector<std::shared_ptr<Task>> tasks_;
  std::vector<Subscription> subscriptions_;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
