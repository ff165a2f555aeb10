/*
 * Binds a layout's tracks to its nodes, then lets a task on a runner node turn elapsed time into a
 * frame number and apply the tracks at that frame. Each frame is worked out from the total time
 * since the start, not from the frame before, so skipped frames cause no drift. Hidden nodes are
 * passed over while a clip runs and brought up to date by `showFrame` or by the last frame of a
 * clip played once.
 */
#include "engine/layout/Timeline.h"

#include "engine/layout/LayoutData.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/ParticleEmitter.h"
#include "engine/widgets/Sprite.h"

namespace engine {
namespace {

std::uint8_t toByte(double value) {
  // Clamps before the cast, since converting a double outside the byte's range is undefined: 300
  // gives 255, and 127.9 is cut to 127.
  return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

Vec2 toPair(const Track::Value& value) {
  return {static_cast<float>(value[0]), static_cast<float>(value[1])};
}

void setBlend(Node& node, Blend blend) {
  if (auto* sprite = dynamic_cast<Sprite*>(&node)) sprite->setBlend(blend);
  if (auto* emitter = dynamic_cast<ParticleEmitter*>(&node)) emitter->setBlend(blend);
}

}  // namespace

Timeline::Timeline(std::shared_ptr<const LayoutData> data, const std::vector<Node*>& nodes)
    : data_(std::move(data)) {
  for (std::size_t i = 0; i < data_->tracks.size(); ++i) {
    Node& node = *nodes[data_->tracks[i].node];
    // Neighbouring tracks of one node share a binding, whose end is one past its last track:
    // tracks for nodes A, A, B give the runs 0 to 2 and 2 to 3.
    if (bindings_.empty() || bindings_.back().node.get() != &node) bindings_.push_back({node, i, i});
    ++bindings_.back().endTrack;
  }
  for (const std::string& name : data_->pictures)
    pictures_.push_back(nodes.front()->stage().assets().picture(name));
}

int Timeline::length() const {
  return data_->length;
}

void Timeline::play(std::string_view clip, Play how, Node& runner) {
  const auto found = data_->clips.find(clip);
  // Returns before `stop`, so an unknown clip leaves the current one playing.
  if (found == data_->clips.end()) return runner.stage().assets().reportMissing("clip " + std::string(clip));
  play(found->second.first, found->second.last, how, runner);
}

void Timeline::play(int first, int last, Play how, Node& runner) {
  stop();
  showFrame(first);
  // Both ends count, so 10 to 14 is 5 frames; a `last` before `first` still gives one frame.
  const double frameCount = std::max(last - first, 0) + 1;
  playing_ = runner.startTask(Task::Phase::Timeline, [=, self = shared_from_this(), elapsed = 0.0](
                                                         Task& task, double seconds) mutable {
    elapsed += seconds;
    // The tolerance keeps a sum that falls just short of a frame's time from being floored to the
    // frame before.
    const double passed = std::floor((elapsed + kTimeTolerance) * kFramesPerSecond * self->data_->speed);
    // The last frame of a clip that ends stays for good, so it is shown on hidden nodes too.
    task.stopped = how == Play::Once && passed + 1 >= frameCount;
    // With frames 10 to 14, a looped clip that has passed 7 frames shows 10 + 2 = 12. Played once,
    // it stops when 4 have passed, on frame 14.
    const double within = task.stopped ? frameCount - 1 : std::fmod(passed, frameCount);
    self->apply(first + static_cast<int>(within), task.stopped);
  });
}

void Timeline::apply(int frame, bool hiddenToo) {
  frame_ = frame;
  // Siblings follow each other, so one look at their ancestors serves them all.
  const Node* lastParent = nullptr;
  bool parentShown = true;

  for (const Binding& binding : bindings_) {
    Node* node = binding.node.get();
    if (!node) continue;
    if (!hiddenToo && node->parent() != lastParent) {
      lastParent = node->parent();
      parentShown = !lastParent || lastParent->isShown();
    }
    // Even visibility keys are skipped under a hidden parent. Nothing is lost, since values depend
    // on the frame number alone.
    if (!parentShown) continue;
    for (std::size_t i = binding.firstTrack; i < binding.endTrack; ++i) {
      const Track& track = data_->tracks[i];
      // A hidden node still takes its visibility key, or it could never reappear. Visibility is
      // asked anew for each track, so the tracks after that key already follow its result.
      if (hiddenToo || node->isVisible() || track.property == Track::Property::Visible) apply(track, *node);
    }
  }
}

void Timeline::apply(const Track& track, Node& node) const {
  using Property = Track::Property;
  const Track::Value value = track.valueAt(frame_);
  switch (track.property) {
    case Property::Visible: return node.setVisible(value[0] != 0);
    case Property::Opacity: return node.setOpacity(toByte(value[0]));
    case Property::Position: return node.setPosition(toPair(value));
    case Property::Anchor: return node.setAnchor(toPair(value));
    case Property::Scale: return node.setScale(toPair(value));
    case Property::Rotation: return node.setRotation(toPair(value));
    case Property::Tint: return node.setTint({toByte(value[0]), toByte(value[1]), toByte(value[2])});
    case Property::Blend: return setBlend(node, value[0] != 0 ? Blend::Add : Blend::Normal);
    case Property::Picture:
      if (auto* sprite = dynamic_cast<Sprite*>(&node))
        sprite->setPicture(data_->pictures[static_cast<std::size_t>(value[0])]);
  }
}

}  // namespace engine
