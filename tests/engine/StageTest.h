// The fixture of the engine's tests: a running scene on the real renderer, with a resource folder to fill.
#pragma once

#include <gmock/gmock.h>

#include "engine/Nodes.h"
#include "engine/ports/AssetStore.h"
#include "engine/scene/Stage.h"
#include "platform/ScratchFolder.h"
#include "platform/video/OffscreenRenderer.h"

namespace engine {

class ScratchAssets final : public AssetStore {
public:
  std::vector<std::filesystem::path> roots() const override { return {folder.path()}; }
  std::unique_ptr<AssetUpdater> createUpdater() override { return nullptr; }
  bool setAsideUpdate() override { return false; }

  platform::ScratchFolder folder;
};

class StageTest : public testing::Test {
protected:
  StageTest() { stage.runScene(std::make_unique<Node>(stage)); }

  Node& scene() { return *stage.runningScene(); }

  void frames(int count, double seconds = 1.0 / 60) {
    while (count-- > 0) stage.step(seconds);
  }

  void tap(Vec2 place) {
    stage.input().touchBegan(place);
    stage.input().touchEnded(place);
  }

  /// A picture of 2 by 2 points, in a colour for each half.
  void paint(const std::string& path, Color left, Color right) {
    platform::Image image({4, 4}, left);
    for (int y = 0; y < 4; ++y) image.at(2, y) = image.at(3, y) = right;
    std::filesystem::create_directories((assets.folder / path).parent_path());
    ASSERT_TRUE(platform::savePng(image, assets.folder / path));
  }

  ScratchAssets assets;
  platform::OffscreenRenderer renderer;
  Stage stage{renderer, assets};
};

}  // namespace engine
