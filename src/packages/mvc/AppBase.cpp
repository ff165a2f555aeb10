/*
 * Turns a screen name into a view and puts it on stage. run() picks the name, enterScene() passes
 * it to createView(), which looks up a registered factory, and ViewBase::showWithScene() wraps the
 * result in a scene. Views must be registered under their full path before they are run.
 */
#include "packages/mvc/AppBase.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace mvc {

AppBase::AppBase(engine::Renderer& renderer, const engine::AssetStore& assets, Configs configs)
    : stage_(renderer, assets), configs_(std::move(configs)) {
  if (configs_.debugLevel <= 1) return;
  engine::log("defaultSceneName: {}, viewsRoot: {}, modelsRoot: {}", configs_.defaultSceneName,
              fmt::join(configs_.viewsRoot, ","), fmt::join(configs_.modelsRoot, ","));
}

ViewBase& AppBase::run(std::string_view name) {
  // While the held view sits in the scene that is to come next, calls get that view back and
  // nothing is built. This covers a second runAndHold too, as it goes through run.
  if (held_ && stage_.nextScene() && held_->parent() == stage_.nextScene()) return *held_;
  return enterScene(name.empty() ? std::string_view(configs_.defaultSceneName) : name);
}

ViewBase& AppBase::runAndHold(std::string_view name) {
  held_ = run(name);
  return *held_;
}

ViewBase& AppBase::enterScene(std::string_view name) {
  return ViewBase::showWithScene(createView(name));
}

std::optional<std::string> AppBase::screenInstead(std::string_view /*name*/,
                                                  const std::exception& /*failure*/) {
  return std::nullopt;
}

std::unique_ptr<ViewBase> AppBase::createView(std::string_view name) {
  engine::log("name:\t{}", name);
  // Roots are tried in order and the first with a factory wins: "app.views" and "MainScene" give
  // the key "app.views.MainScene".
  for (const std::string& root : configs_.viewsRoot) {
    const std::string path = fmt::format("{}.{}", root, name);
    engine::log("packageName: \t{}", path);
    if (const auto found = factories_.find(path); found != factories_.end()) {
      try {
        return found->second({.app = *this, .name = name});
      } catch (const std::exception& failure) {
        const auto instead = screenInstead(name, failure);
        if (!instead) throw;
        // A replacement that fails to build asks screenInstead again, so an override must in the
        // end return nothing for the recursion to stop.
        return createView(*instead);
      }
    }
  }
  throw std::runtime_error(fmt::format(R"(AppBase:createView() - not found view "{}" in search paths "{}")",
                                       name, fmt::join(configs_.viewsRoot, ",")));
}

ViewBase* AppBase::runningView() const {
  const engine::Node* scene = stage_.runningScene();
  return scene ? dynamic_cast<ViewBase*>(scene->childByTag(ViewBase::kScreenTag)) : nullptr;
}

}  // namespace mvc
