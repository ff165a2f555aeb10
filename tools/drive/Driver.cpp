/*
 * Turns the steps of a script into input for the stage and frames of the game. A frame moves the
 * virtual clock by one and then runs the app by a fixed step, so waiting means running frames and
 * no real time is involved. Paths are looked up afresh on the running scene at each call, so a
 * result goes stale once the scene changes. The Device lives as long as the Driver, while
 * restart() replaces the app and the layout on top of it.
 */
#include "drive/Driver.h"

#include <stdexcept>

#include <fmt/core.h>

#include "app/MyApp.h"
#include "drive/Device.h"
#include "drive/NodePath.h"
#include "engine/Nodes.h"

namespace drive {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

/// How long a finger waits for the loading box of a request whose reply is about to come.
constexpr int kFramesOfPatience = 10;
constexpr int kDragSteps = 8;
constexpr engine::Color kLayoutBackdrop{28, 22, 52};

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... args) {
  throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

Vec2 middleOf(const Node& node) {
  return node.toWorld(node.size().center());
}

/// A root without a size takes that of its only child, if that child lies in its corner.
Size extentOf(const Node& root) {
  // An empty size, returned when neither root nor child settles it, tells showLayout to leave the
  // holder where it is.
  if (root.size() != Size{} || root.children().size() != 1) return root.size();
  const Node& only = *root.children().front();
  return only.toWorld({}) == root.toWorld({}) ? only.size() : Size{};
}

/// A touch is meant for the node if the node takes it or, when it is a mere container, a part of it does.
bool isMeantFor(const Node& node, const Node* taker) {
  // A widget that takes touches must be the taker itself: if a child of it would catch the touch,
  // it counts as out of reach.
  if (const auto* widget = dynamic_cast<const engine::Widget*>(&node); widget && widget->takesTouches())
    return taker == &node;
  while (taker && taker != &node) taker = taker->parent();
  // The walk up the parents ends at null when the node is not among them, and a null taker gives
  // false as well.
  return taker != nullptr;
}

}  // namespace

Driver::Driver(Options options) : device_(std::make_unique<Device>(std::move(options))) {
  restart();
}

Driver::~Driver() = default;

std::uint64_t Driver::seed() const {
  return device_->options.seed;
}

engine::Stage& Driver::stage() {
  return app_->stage();
}

server::LocalServer& Driver::server() {
  if (!device_->server) fail("there is no local server");
  return *device_->server;
}

platform::StandInHost& Driver::phone() {
  return device_->phone;
}

platform::OffscreenRenderer& Driver::renderer() {
  return device_->renderer;
}

Line& Driver::line() {
  return device_->line;
}

RecordingMixer& Driver::mixer() {
  return device_->mixer;
}

Transcript& Driver::transcript() {
  return device_->transcript;
}

void Driver::restart() {
  // The old app is destroyed before the new one is built; assigning alone would let two games
  // share the device's ports for a moment. The layout goes first, as its nodes were built on the
  // old app's stage.
  layout_.reset();
  app_.reset();
  app_ = std::make_unique<app::MyApp>(device_->ports(), device_->settings);
  app_->start();
  noteScreen();
}

void Driver::noteScreen() {
  Node* scene = stage().runningScene();
  // Compares the scenes themselves, not their names, so a new scene of the same name is recorded
  // again.
  if (scene == scene_.get()) return;
  scene_ = *scene;
  transcript().add(Transcript::Kind::Screen, scene->name());
}

double Driver::now() const {
  return device_->clock.seconds();
}

void Driver::frame() {
  // The clock moves even when the game has ended, so a loop that watches now() still comes to its
  // end. The watcher in afterFrame_ is not called then.
  device_->clock.advance(1);
  if (stage().hasEnded()) return;
  app_->frame(1.0 / VirtualClock::kFramesPerSecond);
  noteScreen();
  if (afterFrame_) afterFrame_();
}

void Driver::wait(double seconds) {
  for (std::int64_t left = VirtualClock::framesIn(seconds); left > 0; --left) frame();
}

void Driver::skip(double seconds) {
  // However long the gap, the next frame still gives the app one ordinary step.
  device_->clock.advance(VirtualClock::framesIn(seconds));
}

void Driver::until(const std::function<bool()>& holds, std::string_view what, double patience) {
  // The condition is tested before the first frame and once more after the last. If patience comes
  // to 3 frames, there are up to 4 tests with 3 frames between them, and one that holds at once
  // costs no time.
  for (std::int64_t left = VirtualClock::framesIn(patience); !holds(); --left) {
    if (left == 0) fail("waited {} s in vain for {}; the screen is {}", patience, what, screen());
    frame();
  }
}

void Driver::untilScreen(std::string_view name) {
  until([&] { return screen() == name; }, fmt::format("the screen {}", name));
}

void Driver::untilShown(std::string_view path) {
  until([&] { return isShown(path); }, path);
}

void Driver::untilGone(std::string_view path) {
  until([&] { return !isShown(path); }, fmt::format("{} to go", path));
}

std::string Driver::screen() {
  return stage().runningScene()->name();
}

Node* Driver::find(std::string_view path) {
  const auto found = findNodes(*stage().runningScene(), path);
  return found.empty() ? nullptr : found.front();
}

Node& Driver::node(std::string_view path) {
  Node* found = find(path);
  if (!found) fail("the screen {} has no {}", screen(), path);
  return *found;
}

bool Driver::isShown(std::string_view path) {
  const Node* found = find(path);
  return found && found->isShown();
}

std::string Driver::text(std::string_view path) {
  const Node& found = node(path);
  if (const auto* label = dynamic_cast<const engine::Label*>(&found)) return label->text();
  if (const auto* field = dynamic_cast<const engine::TextField*>(&found)) return field->text();
  fail("{} has no text", path);
}

std::string Driver::picture(std::string_view path) {
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node(path)))
    return std::string(sprite->pictureName());
  fail("{} has no picture", path);
}

Vec2 Driver::reach(std::string_view path) {
  for (int waited = 0;; ++waited) {
    // A path can match several nodes, and the first may be covered or hidden, so all are tried
    // before a frame is spent.
    for (const Node* candidate : findNodes(*stage().runningScene(), path)) {
      if (isMeantFor(*candidate, stage().input().widgetAt(middleOf(*candidate)))) return middleOf(*candidate);
    }
    // Waiting goes on for at most ten frames, and only while a reply is due that may uncover the
    // target. With none due, the failure is reported at once.
    if (waited == kFramesOfPatience || !line().hasReplyDue()) break;
    frame();
  }
  // From here on the call can only throw; the steps find the reason: no such node, a hidden one,
  // or another that would take the touch.
  const Node& target = node(path);
  if (!target.isShown()) fail("{} is hidden", path);
  const Node* taker = stage().input().widgetAt(middleOf(target));
  fail("a touch on {} would go to {}", path, taker ? pathOf(*taker) : "nothing");
}

void Driver::tap(Vec2 place) {
  press(place);
  release();
}

void Driver::press(Vec2 place) {
  // The place is kept in finger_ because release() takes none and lifts the finger where it last
  // was.
  stage().input().touchBegan(finger_ = place);
  frame();
}

void Driver::move(Vec2 place) {
  stage().input().touchMoved(finger_ = place);
  frame();
}

void Driver::release() {
  stage().input().touchEnded(finger_);
  frame();
}

void Driver::drag(Vec2 from, Vec2 to) {
  press(from);
  // Steps run from 1 to 8, so the last move lands on the target itself. From x = 0 to x = 80 the
  // moves go to 10, 20 and so on up to 80; with press and release a drag takes ten frames.
  for (int step = 1; step <= kDragSteps; ++step) move(lerp(from, to, static_cast<float>(step) / kDragSteps));
  release();
}

void Driver::wheel(Vec2 place, Vec2 notches) {
  stage().input().wheelTurned(place, notches);
  frame();
}

void Driver::key(engine::Key key) {
  // On a phone Escape also counts as the back button, except while text is being typed, when the
  // game gets the key alone.
  if (key == engine::Key::Escape && device_->options.phone && !stage().input().isTyping())
    phone().pressBack();
  stage().input().keyPressed(key);
  stage().input().keyReleased(key);
  frame();
}

void Driver::type(std::string_view text) {
  stage().input().textTyped(text);
  frame();
}

void Driver::callHostEntry(std::string_view name, const std::string& argument) {
  if (!app_->host().callEntryPoint(name, argument)) fail("no view has bound {}", name);
  frame();
}

engine::Layout& Driver::showLayout(std::string_view name) {
  auto scene = std::make_unique<Node>(stage());
  scene->setName(std::string(name));
  scene->add<engine::ColorLayer>(kLayoutBackdrop, engine::kDesignSize);
  Node& holder = scene->add();
  // The member keeps the layout alive for the caller; the reference returned holds until the next
  // showLayout() or restart().
  layout_ = engine::Layout::build(name, holder);
  // A layout that does not fill the screen is shown in its middle.
  const Size size = extentOf(layout_->root());
  // On a screen 1000 wide, a layout 400 wide is moved to x = 500 - 200 = 300.
  if (size != Size{}) holder.setPosition(engine::kDesignSize.center() - size.center());
  stage().runScene(std::move(scene));
  frame();
  return *layout_;
}

void Driver::shot(const std::filesystem::path& file) {
  // Draws the stage as it stands, without running a frame, so a screenshot does not change the
  // course of the game.
  renderer().draw(stage().draw());
  if (!platform::savePng(renderer().readPixels(), file)) fail("cannot write {}", file.string());
}

}  // namespace drive
