// The engine as a whole: the running scene with its assets, scheduler, events and input, one frame at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Scatter.h"
#include "engine/draw/Canvas.h"
#include "engine/layout/BrokenLayouts.h"
#include "engine/scene/Events.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "engine/widgets/InputRouter.h"

namespace engine {

class Stage {
public:
  Stage(Renderer& renderer, const AssetStore& store);
  ~Stage();

  Assets& assets() { return assets_; }
  Scheduler& scheduler() { return scheduler_; }
  Events& events() { return events_; }
  InputRouter& input() { return input_; }
  Scatter& scatter() { return scatter_; }
  /// Guards every handler: of events, of tasks and of touches.
  BrokenLayouts& brokenLayouts() { return brokenLayouts_; }

  Node* runningScene() const { return scene_.get(); }
  /// The scene that replaces the running one before the next frame is drawn, if any.
  Node* nextScene() const { return nextScene_.get(); }
  /// The first scene starts at once; a later one waits until the handlers under way are done. Of two that
  /// are asked for in one frame the first is dropped unseen.
  void runScene(std::unique_ptr<Node> scene);
  /// Takes every scene down. Call it before whatever the nodes refer to goes away.
  void clear();

  void step(double seconds);
  const DrawList& draw(Canvas::Pictures pictures = Canvas::Pictures::Shown);
  /// Counts the calls of `draw`, the one under way included.
  std::uint64_t framesDrawn() const { return framesDrawn_; }

  /// Asks whoever runs the frames to end the application.
  void end() { ended_ = true; }
  bool hasEnded() const { return ended_; }

  void freeAfterFrame(std::unique_ptr<Node> node) { removed_.push_back(std::move(node)); }

private:
  void changeScene();
  void freeRemoved();

  Assets assets_;
  BrokenLayouts brokenLayouts_;
  Scheduler scheduler_;
  Events events_;
  InputRouter input_{*this};
  Scatter scatter_;
  Canvas canvas_;
  std::unique_ptr<Node> scene_;
  std::unique_ptr<Node> nextScene_;
  std::vector<std::unique_ptr<Node>> removed_;
  bool ended_ = false;
  std::uint64_t framesDrawn_ = 0;
};

}  // namespace engine
