#include "engine/scene/Stage.h"

namespace engine {

Stage::Stage(Renderer& renderer, const AssetStore& store) : assets_(renderer, store) {
  scheduler_.guardWith(brokenLayouts_);
  events_.guardWith(brokenLayouts_);
}

Stage::~Stage() {
  clear();
}

void Stage::runScene(std::unique_ptr<Node> scene) {
  if (nextScene_) freeAfterFrame(std::move(nextScene_));
  nextScene_ = std::move(scene);
  if (!scene_) changeScene();
}

void Stage::clear() {
  if (scene_) scene_->exit();
  scene_.reset();
  nextScene_.reset();
  freeRemoved();
}

void Stage::step(double seconds) {
  // A scene that is about to be replaced does no more, and the new one's time begins with the next frame.
  const bool changing = nextScene_ != nullptr;
  if (!changing) scheduler_.step(seconds);
  changeScene();
  freeRemoved();
  // What only the scene before held is let go of before the new one is first drawn, so that the renderer
  // can make room of it for the new one's pictures rather than add them to it.
  if (changing) assets_.dropUnusedTextures();
}

void Stage::changeScene() {
  if (!nextScene_) return;
  if (scene_) {
    scene_->exit();
    freeAfterFrame(std::move(scene_));
  }
  scene_ = std::move(nextScene_);
  scene_->enter();
}

void Stage::freeRemoved() {
  // A destructor may remove further nodes.
  while (!removed_.empty()) std::exchange(removed_, {}).clear();
}

const DrawList& Stage::draw(Canvas::Pictures pictures) {
  canvas_.clear(pictures);
  ++framesDrawn_;
  if (!scene_) return canvas_.drawList();
  // A new screen's pictures are decoded side by side before the first of them is drawn.
  if (scene_->firstDrawn_ == 0) canvas_.askFor([&] { scene_->visit(canvas_, Transform{}, Color{}); });
  scene_->visit(canvas_, Transform{}, Color{});
  return canvas_.drawList();
}

}  // namespace engine
