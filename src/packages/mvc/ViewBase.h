// The base of every screen, box and widget: a node that is built from a layout and knows who opened it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Widget.h"

namespace mvc {

class AppBase;
class ViewBase;

/// Where a view comes from.
struct Origin {
  AppBase& app;
  ViewBase* owner = nullptr;  ///< The view that opens a box.
  std::string_view name;      ///< The name that a screen is run under.
  std::string_view layout;    ///< Filled in by `create`.
};

/// What a box tells its owner.
struct BoxEvent {
  std::string_view name;
  std::optional<std::int64_t> argument;
};

/// A view class names its layout in RESOURCE_FILENAME. The layout's nodes exist before the class's own
/// members are made, and `onCreate` runs when the whole view is, before it comes on stage.
class ViewBase : public engine::Node, public engine::NamedNodes {
public:
  static constexpr std::string_view RESOURCE_FILENAME{};
  /// Of the screen view within its scene.
  static constexpr int kScreenTag = 9898;

  /// Ties a direct child of the layout's root to a member of the view, a touch handler, or both.
  struct Binding {
    std::string_view node;
    engine::Node** varname = nullptr;
    std::function<void(const engine::Touch&)> touch;
  };

  explicit ViewBase(const Origin& origin);

  /// `args` follow the origin in the view's constructor.
  template <class View, class... Args>
  static std::unique_ptr<View> create(Origin origin, Args&&... args) {
    origin.layout = View::RESOURCE_FILENAME;
    auto view = std::make_unique<View>(origin, std::forward<Args>(args)...);
    static_cast<ViewBase&>(*view).onCreate();
    return view;
  }
  /// Makes the view the screen of a fresh scene, which replaces the running one.
  static ViewBase& showWithScene(std::unique_ptr<ViewBase> view);

  /// Makes a view that this one owns, for the caller to add where it belongs: a widget, which stands beside
  /// the boxes of the view that it is added to.
  template <class View, class... Args>
  std::unique_ptr<View> createOwned(Args&&... args) {
    return create<View>({.app = app_, .owner = this}, std::forward<Args>(args)...);
  }
  /// The same for a box, which stands with the other boxes of the view that it is added to.
  template <class Box, class... Args>
  std::unique_ptr<Box> createBox(Args&&... args) {
    auto box = createOwned<Box>(std::forward<Args>(args)...);
    static_cast<ViewBase&>(*box).openedAsBox_ = true;
    return box;
  }

  AppBase& getApp() const { return app_; }
  /// Null for a screen, and once the owner is gone.
  ViewBase* getOwner() const { return owner_.get(); }
  /// Empty for anything but a screen.
  const std::string& getName() const { return name_; }
  engine::Node* getResourceNode() const { return layoutRes_ ? &layoutRes_->root() : nullptr; }
  engine::Layout& layout() { return layoutRes_.value(); }
  engine::Node* find(std::string_view name) const override {
    return layoutRes_ ? layoutRes_->find(name) : nullptr;
  }
  std::string_view layoutName() const override { return layoutRes_ ? layoutRes_->layoutName() : ""; }
  engine::Node* built() const override { return const_cast<ViewBase*>(this); }

  /// Loads a layout in place of the present one.
  void createResoueceNode(std::string_view layout);
  void createResoueceBinding(const std::vector<Binding>& bindings);

  engine::Timeline& animation() { return layout().animation(); }
  /// Plays a clip of the layout as an action of this view.
  void playClip(std::string_view clip, engine::Play how) { animation().play(clip, how, *this); }
  void onClick(std::string_view name, std::function<void()> handler) {
    widget(name).onClick(std::move(handler));
  }

  /// What a view is to the view that it has been added to.
  enum class Presence {
    /// Covers what lies beneath it. Of the boxes on one view only the topmost is seen and heard: a box
    /// beneath another stands down until that one has gone, whichever came first.
    Box,
    /// A widget that stays with its view, or an effect that passes over it; it leaves the boxes alone.
    Beside,
  };
  /// A box if it was made as one (`createBox`), unless its class says that it always stands beside them.
  virtual Presence presence() const { return openedAsBox_ ? Presence::Box : Presence::Beside; }
  /// Whether another box lies over this one and keeps it out of sight.
  bool isStoodDown() const { return stoodDown_; }
  /// The box that is seen on this view, if any.
  ViewBase* topBox() const;

  /// Hears the boxes that this view owns.
  virtual void onBoxEvent(const BoxEvent& /*event*/) {}
  /// Tells the owner, if there still is one.
  void report(const BoxEvent& event);
  /// Removes the view. The second form reports first, and only the first time.
  void close() { removeFromParent(); }
  void close(const BoxEvent& event);

protected:
  virtual void onCreate() {}
  void onExit() override { listeners_.clear(); }
  void onChildrenChanged() override { settleBoxes(); }
  /// A box that stands down falls silent.
  virtual void onStandDown() {}

  /// Listeners of fixed priority that end when the view leaves the stage.
  std::vector<engine::Subscription> listeners_;

private:
  void settleBoxes();

  AppBase& app_;
  engine::Handle<ViewBase> owner_;
  std::string name_;
  std::optional<engine::Layout> layoutRes_;
  bool openedAsBox_ = false;
  bool closing_ = false;
  bool stoodDown_ = false;
};

}  // namespace mvc
