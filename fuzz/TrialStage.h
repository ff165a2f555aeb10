// A stage on the baked resources, with a folder over them into which a fuzzer writes, as an update would.
#pragma once

#include <fstream>

#include "Fuzzer.h"
#include "engine/ports/AssetStore.h"
#include "engine/scene/Stage.h"
#include "platform/ScratchFolder.h"
#include "platform/video/OffscreenRenderer.h"

namespace fuzz {

class TrialStage final : public engine::AssetStore {
public:
  std::vector<std::filesystem::path> roots() const override { return {update_.path(), "res"}; }
  std::unique_ptr<engine::AssetUpdater> createUpdater() override { return nullptr; }
  bool setAsideUpdate() override { return false; }

  engine::Assets& assets() { return stage_.assets(); }

  std::filesystem::path write(const std::filesystem::path& name, std::string_view content) {
    std::filesystem::create_directories((update_ / name).parent_path());
    std::ofstream(update_ / name, std::ios::binary) << content;
    return update_ / name;
  }

  engine::Node& newScene() {
    stage_.clear();
    stage_.runScene(std::make_unique<engine::Node>(stage_));
    return *stage_.runningScene();
  }

  /// Steps and draws a frame that takes no time, a short one and a long one.
  void play() {
    for (const double seconds : {0.0, 1.0 / 60, 0.25}) {
      stage_.step(seconds);
      for (const auto& batch : stage_.draw(engine::Canvas::Pictures::Plain).batches) check(batch);
    }
  }

  void drag(engine::Vec2 from, engine::Vec2 to) {
    stage_.input().touchBegan(from);
    stage_.input().touchMoved(to);
    stage_.input().touchEnded(to);
  }

private:
  static void check(const engine::DrawList::Batch& batch) {
    require(batch.indices.size() % 3 == 0, "a batch is made of triangles");
    for (const int index : batch.indices)
      require(static_cast<std::size_t>(index) < batch.vertices.size(),
              "a triangle is made of its batch's vertices");
  }

  platform::ScratchFolder update_;
  platform::OffscreenRenderer renderer_;
  engine::Stage stage_{renderer_, *this};
};

}  // namespace fuzz
