#include "packages/mvc/ViewBase.h"

#include <fmt/core.h>

#include "packages/mvc/AppBase.h"

namespace mvc {
ViewBase::ViewBase(const Origin& origin) : Node(origin.app.stage()), app_(origin.app), name_(origin.name) {
  if (origin.owner) owner_ = *origin.owner;
  if (!origin.layout.empty()) createResoueceNode(origin.layout);
}

ViewBase& ViewBase::showWithScene(std::unique_ptr<ViewBase> view) {
  // The stage clears the caches of what earlier screens used.
  auto scene = std::make_unique<engine::Node>(view->stage());
  scene->setName(view->getName());
  ViewBase& screen = scene->addChild(std::move(view), 0, kScreenTag);
  screen.show();
  screen.stage().runScene(std::move(scene));
  return screen;
}

void ViewBase::createResoueceNode(std::string_view layout) {
  if (layoutRes_) std::exchange(layoutRes_, std::nullopt)->root().removeFromParent();
  auto data = stage().assets().layout(layout);
  if (!data) {
    throw engine::LayoutError(
        fmt::format(R"(ViewBase:createResoueceNode() - load resouce node from file "{}" failed)", layout),
        std::string(layout));
  }
  layoutRes_ = engine::Layout::build(std::move(data), *this, layout);
  // Scripts find a view by the name of its layout.
  setName(std::string(layout.substr(layout.rfind('.') + 1)));
}

void ViewBase::createResoueceBinding(const std::vector<Binding>& bindings) {
  if (!layoutRes_) throw engine::LayoutError("ViewBase:createResoueceBinding() - not load resource node");
  for (const Binding& binding : bindings) {
    engine::Node* child = layoutRes_->root().childByName(binding.node);
    if (binding.varname) *binding.varname = child;
    if (auto* touchable = dynamic_cast<engine::Widget*>(child); touchable && binding.touch)
      touchable->onTouch(binding.touch);
  }
}

namespace {

ViewBase* asBox(const engine::Node& node) {
  auto* view = dynamic_cast<ViewBase*>(const_cast<engine::Node*>(&node));
  return view && view->presence() == ViewBase::Presence::Box ? view : nullptr;
}

}  // namespace

ViewBase* ViewBase::topBox() const {
  // By hand: clang, with libstdc++ 12, rejects std::views::reverse over a const vector of unique_ptr.
  const auto& boxes = children();
  for (auto child = boxes.rbegin(); child != boxes.rend(); ++child) {
    ViewBase* box = asBox(**child);
    if (box && (box->isVisible() || box->isStoodDown())) return box;
  }
  return nullptr;
}

// A box that hides itself is left as it is; only those put out of sight here come back.
void ViewBase::settleBoxes() {
  ViewBase* top = topBox();
  for (const auto& child : children()) {
    ViewBase* box = asBox(*child);
    if (!box) continue;
    if (box == top && box->stoodDown_) {
      box->stoodDown_ = false;
      box->show();
    } else if (box != top && box->isVisible()) {
      box->stoodDown_ = true;
      box->hide();
      box->onStandDown();
    }
  }
}

void ViewBase::report(const BoxEvent& event) {
  if (ViewBase* owner = getOwner()) owner->onBoxEvent(event);
}

void ViewBase::close(const BoxEvent& event) {
  if (!parent() || std::exchange(closing_, true)) return;
  report(event);
  close();
}

}  // namespace mvc
