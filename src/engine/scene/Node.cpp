/*
 * Implements the scene tree: ownership and order of children, entering and leaving the stage,
 * transforms, drawing, and the tasks that run on a node. Children stay sorted by z and then by
 * arrival, and drawing and event order both rest on that. Tasks belong to their node and reach the
 * scheduler when it is on stage, at once or on entering. Handlers may change the tree during a
 * walk, so the walks go over snapshots and check each child's parent again.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <numbers>

#include "engine/actions/cca.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

bool isAction(const Task& task) {
  return task.phase == Task::Phase::Action || task.phase == Task::Phase::Timeline;
}

/// The children as they are now, for a walk whose handlers may change the list.
std::vector<Node*> snapshot(const std::vector<std::unique_ptr<Node>>& children) {
  std::vector<Node*> nodes;
  nodes.reserve(children.size());
  for (const auto& child : children) nodes.push_back(child.get());
  return nodes;
}

std::vector<const Node*> pathFromRoot(const Node* node) {
  std::vector<const Node*> path;
  for (; node; node = node->parent()) path.push_back(node);
  std::ranges::reverse(path);
  return path;
}

}  // namespace

Node::~Node() {
  if (alive_) *alive_ = false;
  // The scheduler may still share these tasks, and their steps may refer to this node.
  for (const auto& task : tasks_) task->stopped = true;
}

std::shared_ptr<const bool> Node::aliveFlag() {
  if (!alive_) alive_ = std::make_shared<bool>(true);
  return alive_;
}

Events& Node::events() const {
  return stage_.events();
}

Node* Node::childByTag(int tag) const {
  const auto found = std::ranges::find(children_, tag, &Node::tag_);
  return found == children_.end() ? nullptr : found->get();
}

Node* Node::childByName(std::string_view name) const {
  const auto found = std::ranges::find(children_, name, &Node::name_);
  return found == children_.end() ? nullptr : found->get();
}

void Node::adopt(std::unique_ptr<Node> child) {
  Node& added = *child;
  added.parent_ = this;
  added.arrival_ = ++arrivals_;
  insertInOrder(std::move(child));
  onChildrenChanged();
  if (onStage_) added.enter();
}

void Node::insertInOrder(std::unique_ptr<Node> child) {
  const auto order = [](const std::unique_ptr<Node>& node) { return std::pair(node->z_, node->arrival_); };
  const auto place = std::ranges::upper_bound(children_, order(child), {}, order);
  children_.insert(place, std::move(child));
}

// `child` must be in the list, as the search result is used unchecked.
std::unique_ptr<Node> Node::extract(const Node& child) {
  const auto place = std::ranges::find(children_, &child, &std::unique_ptr<Node>::get);
  auto owned = std::move(*place);
  children_.erase(place);
  return owned;
}

std::unique_ptr<Node> Node::detach() {
  // Runs while the node is still linked, so exit handlers can reach its parent.
  exit();
  // An exit handler may have removed the node already.
  if (!parent_) return nullptr;
  Node& formerParent = *std::exchange(parent_, nullptr);
  auto self = formerParent.extract(*this);
  formerParent.onChildrenChanged();
  return self;
}

void Node::removeFromParent() {
  if (!parent_) return;
  if (auto self = detach()) stage_.freeAfterFrame(std::move(self));
}

// Looks at the list afresh each round, since exit handlers may remove siblings too.
void Node::removeAllChildren() {
  while (!children_.empty()) children_.back()->removeFromParent();
}

void Node::removeChildByTag(int tag) {
  if (Node* child = childByTag(tag)) child->removeFromParent();
}

void Node::moveInto(Node& newParent) {
  if (!parent_) return;
  if (auto self = detach()) newParent.adopt(std::move(self));
}

void Node::setZ(int z) {
  // Extraction finds the node by address, so changing z first does no harm. The arrival number
  // stays, so among equal z the node returns to its place by age, not to the top.
  z_ = z;
  if (parent_) parent_->insertInOrder(parent_->extract(*this));
}

bool Node::isDrawnAfter(const Node& other) const {
  const auto mine = pathFromRoot(this);
  const auto theirs = pathFromRoot(&other);
  // The paths part at the first ancestors that differ, and those siblings decide. If one path ends
  // first, that node is an ancestor of the other: it is drawn after branches of negative z and
  // before the rest. A node compared with itself gives false.
  const auto [a, b] = std::ranges::mismatch(mine, theirs);
  if (a == mine.end()) return b != theirs.end() && (*b)->z_ < 0;
  if (b == theirs.end()) return (*a)->z_ >= 0;
  return std::pair((*a)->z_, (*a)->arrival_) > std::pair((*b)->z_, (*b)->arrival_);
}

void Node::enter() {
  if (std::exchange(onStage_, true)) return;
  for (const auto& task : tasks_) stage_.scheduler().add(task);
  onEnter();
  for (Node* child : snapshot(children_)) {
    // An earlier handler may have taken this node off the stage or moved the child elsewhere.
    if (onStage_ && child->parent_ == this) child->enter();
  }
}

void Node::exit() {
  if (!std::exchange(onStage_, false)) return;
  for (Node* child : snapshot(children_)) {
    if (child->parent_ == this) child->exit();
  }
  onExit();
}

void Node::setAnchor(Vec2 anchor) {
  change(anchor_, anchor);
  if (parent_) parent_->onChildrenChanged();
}

void Node::setSize(Size size) {
  if (size == size_) return;
  change(size_, size);
  if (parent_) parent_->onChildrenChanged();
}

const Transform& Node::toParent() const {
  if (toParent_) return *toParent_;
  Transform t;
  // Each axis turns by its own angle, clockwise for positive ones as y points up: 90 degrees takes
  // the x axis to (0, -1). Equal angles make a plain rotation.
  if (rotation_ != Vec2{}) {
    const Vec2 angle = rotation_ * kRadiansPerDegree;
    t.xAxis = {std::cos(angle.x), -std::sin(angle.x)};
    t.yAxis = {std::sin(angle.y), std::cos(angle.y)};
  }
  t.xAxis = t.xAxis * scale_.x;
  t.yAxis = t.yAxis * scale_.y;
  if (skew_ != Vec2{}) {
    t = t *
        Transform{{1, std::tan(skew_.y * kRadiansPerDegree)}, {std::tan(skew_.x * kRadiansPerDegree), 1}, {}};
  }
  // Places the origin so that the anchor lands on the position: a 100 by 50 node anchored at its
  // middle, at (200, 100) and unscaled, has its origin at (150, 75).
  t.origin = position_ - t.applyToOffset(anchor_ * size_.corner());
  return toParent_.emplace(t);
}

Transform Node::toWorld() const {
  return parent_ ? parent_->toWorld() * toParent() : toParent();
}

Vec2 Node::fromWorld(Vec2 world) const {
  // Without an inverse, as at scale 0, the point comes back unchanged; `containsWorldPoint`
  // answers false there instead.
  return toWorld().inverse().value_or(Transform{}).apply(world);
}

bool Node::containsWorldPoint(Vec2 world) const {
  const auto inverse = toWorld().inverse();
  return inverse && Rect::of(size_).contains(inverse->apply(world));
}

bool Node::isShown() const {
  const Node* node = this;
  while (node && node->visible_) node = node->parent_;
  return node == nullptr;
}

void Node::setOpacity(int opacity) {
  color_.a = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
}

void Node::visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) const {
  if (!visible_) return;
  const Transform toWorld = parentToWorld * toParent();
  const Color color = color_ * inherited;
  if (firstDrawn_ == 0 && !canvas.isAsking()) {
    // What appears on a screen that is already up, such as a box, stays unseen until its pictures are
    // decoded, rather than holding the frame up. A new screen is drawn at once, waiting for all it needs.
    const std::uint64_t frame = stage_.framesDrawn();
    // If the parent was first drawn in frame 10 and this node is reached in frame 12, it appears
    // later and may have to wait. If both are new in frame 12, it does not.
    const bool appearsLater = parent_ && parent_->firstDrawn_ != 0 && parent_->firstDrawn_ < frame;
    if (appearsLater && !canvas.askFor([&] { drawTree(canvas, toWorld, color); })) return;
    // Set before the children are visited, so that they count as new together with this node. An
    // early return leaves it 0, and the next visit asks again.
    firstDrawn_ = frame;
  }
  drawTree(canvas, toWorld, color);
}

void Node::drawTree(Canvas& canvas, const Transform& toWorld, Color color) const {
  const Color passedOn = cascade_ ? color : Color{};
  auto child = children_.begin();
  for (; child != children_.end() && (*child)->z_ < 0; ++child) (*child)->visit(canvas, toWorld, passedOn);
  // An asking pass includes fully transparent nodes, so their pictures are requested before they
  // fade in. Children are visited whatever this alpha is, as without `cascade_` they do not
  // inherit it.
  if (color.a > 0 || canvas.isAsking()) draw(canvas, toWorld, color);
  for (; child != children_.end(); ++child) (*child)->visit(canvas, toWorld, passedOn);
}

TaskHandle Node::startTask(Task::Phase phase, Task::Step step, int tag) {
  std::erase_if(tasks_, [](const auto& task) { return task->stopped; });
  const auto task = std::make_shared<Task>(Task{phase, std::move(step), this, tag});
  tasks_.push_back(task);
  // Off stage the task only waits in the list, and `enter` hands it over.
  if (onStage_) stage_.scheduler().add(task);
  return TaskHandle(task);
}

TaskHandle Node::runAction(const Action& action, int tag) {
  const double headStart = onStage_ ? stage_.scheduler().lateness() : 0;
  return startTask(Task::Phase::Action, action.steps(*this, headStart), tag);
}

TaskHandle Node::after(double seconds, std::function<void()> call, int tag) {
  return runAction(cca::seq({cca::delay(seconds), cca::callFunc(std::move(call))}), tag);
}

void Node::stopAllActions() {
  // Only marks the tasks; the next `startTask` drops them from the list. Timers go on.
  for (const auto& task : tasks_) task->stopped |= isAction(*task);
}

void Node::stopActionsByTag(int tag) {
  for (const auto& task : tasks_) task->stopped |= isAction(*task) && task->tag == tag;
}

bool Node::hasAction(int tag) const {
  return std::ranges::any_of(tasks_, [tag](const auto& task) { return !task->stopped && task->tag == tag; });
}

TaskHandle Node::everyFrame(std::function<void(double)> update) {
  return startTask(Task::Phase::Timer,
                   [update = std::move(update)](Task&, double seconds) { update(seconds); });
}

TaskHandle Node::every(double interval, std::function<void()> tick) {
  // At most one tick to a frame: a timer that has fallen behind does not make up for it.
  return everyFrame([interval, tick = std::move(tick), waited = 0.0](double seconds) mutable {
    waited += seconds;
    if (waited + kTimeTolerance < interval) return;
    // Carries the remainder over to keep the rhythm: with an interval of 0.1, a wait of 0.12
    // leaves 0.02. After a long frame of 0.5 the carry is cut to 0.1, so the next frame ticks once
    // more and the rest is forgotten.
    waited = std::min(waited - interval, interval);
    tick();
  });
}

}  // namespace engine
