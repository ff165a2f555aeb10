// The application frame: it owns the stage, knows the screens by name and changes between them.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NameMap.h"
#include "engine/scene/Stage.h"
#include "packages/mvc/ViewBase.h"

namespace mvc {

struct Configs {
  std::string defaultSceneName = "MainScene";
  std::vector<std::string> viewsRoot{"app.views"};
  std::vector<std::string> modelsRoot{"app.models"};
  /// Above 1, the configuration is printed at the start.
  int debugLevel = 1;
};

class AppBase {
public:
  AppBase(engine::Renderer& renderer, const engine::AssetStore& assets, Configs configs = {});
  virtual ~AppBase() = default;

  engine::Stage& stage() { return stage_; }

  /// `path` is a views root, a dot and the screen's name: "app.views.solt1.MainScene".
  template <class Screen>
  void registerView(std::string path) {
    factories_[std::move(path)] = [](const Origin& origin) { return ViewBase::create<Screen>(origin); };
  }

  /// Builds a screen and shows it in place of the running one once the handlers under way are done. If the
  /// building throws, the running screen stays.
  ViewBase& run(std::string_view name = {});
  /// As `run`, and no other `run` of this frame can replace it.
  ViewBase& runAndHold(std::string_view name);
  ViewBase& enterScene(std::string_view name);
  std::unique_ptr<ViewBase> createView(std::string_view name);

  /// The screen view of the running scene, if it has one.
  ViewBase* runningView() const;

protected:
  /// The screen to build when the screen `name` exists but building it has failed, if there is one; else the
  /// failure goes on.
  virtual std::optional<std::string> screenInstead(std::string_view name, const std::exception& failure);

private:
  engine::Stage stage_;
  Configs configs_;
  engine::NameMap<std::function<std::unique_ptr<ViewBase>(const Origin&)>> factories_;
  engine::Handle<ViewBase> held_;
};

}  // namespace mvc
