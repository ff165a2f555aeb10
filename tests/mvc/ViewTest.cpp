/*
 * Runs a small app on an offscreen renderer and checks how screens replace one another, how boxes
 * stack and close, and what a failing handler brings down. Screens write their name and each thing
 * that happens to them into the app's diary, which the tests compare in order. A change of screen
 * waits for the next stepped frame, while closing a box uncovers the one below at once.
 */
#include "engine/StageTest.h"
#include "packages/mvc/AppBase.h"

namespace mvc {
namespace {

using testing::ElementsAre;

struct Ping {};

struct TestApp : AppBase {
  using AppBase::AppBase;
  // Views that leave the stage still write to the diary. Clearing the stage here makes them leave
  // while the diary exists, since members are destroyed only after this body has run.
  ~TestApp() override { stage().clear(); }
  std::vector<std::string> diary;
};

struct Screen : ViewBase {
  using ViewBase::ViewBase;

  void note(const std::string& what) {
    static_cast<TestApp&>(getApp()).diary.push_back(getName() + " " + what);
  }
  void onCreate() override { note("create"); }
  void onEnter() override { note("enter"); }
  void onExit() override { note("exit"); }
  void onBoxEvent(const BoxEvent& event) override { note(std::string(event.name)); }
};

struct Box : ViewBase {
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.Box";
  using ViewBase::ViewBase;
};

struct Widget : ViewBase {
  using ViewBase::ViewBase;
  Presence presence() const override { return Presence::Beside; }
};

struct Broken : ViewBase {
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.Gone";
  using ViewBase::ViewBase;
};

class Views : public testing::Test {
protected:
  Views() {
    assets.folder.write("gres/Box.json", R"({"nodes": [{"kind": "node", "parent": -1},
                                            {"kind": "button", "name": "ok", "parent": 0, "size": [100, 100]}]})");
    for (const char* name : {"app.views.MainScene", "app.views.A", "app.views.room.B"})
      app.registerView<Screen>(name);
    app.registerView<Broken>("app.views.Broken");
    app.run();
    // The first screen has already written to the diary, so it is emptied and each test sees only
    // its own entries.
    app.diary.clear();
  }

  void frames(int count) {
    while (count-- > 0) app.stage().step(1.0 / 60);
  }
  Box& openBox(int z = 100) { return app.runningView()->addChild(app.runningView()->createBox<Box>(), z); }

  engine::ScratchAssets assets;
  platform::OffscreenRenderer renderer;
  // Declared last because it is built on the assets and the renderer, and so it is destroyed
  // before them.
  TestApp app{renderer, assets};
};

TEST_F(Views, TheLastScreenOfAFrameIsBuiltBeforeTheOldOneLeaves) {
  app.run("A");
  app.run("room.B");
  frames(1);
  // Each run builds its screen at once, but the change waits for the step, so A is created and
  // then dropped without entering or leaving.
  EXPECT_THAT(app.diary, ElementsAre("A create", "room.B create", "MainScene exit", "room.B enter"));
}

TEST_F(Views, AHeldScreenWinsItsFrameOnly) {
  app.runAndHold("A");
  app.run("room.B");
  frames(1);
  EXPECT_EQ(app.runningView()->getName(), "A");
  app.run("room.B");
  frames(1);
  EXPECT_EQ(app.runningView()->getName(), "room.B");
}

TEST_F(Views, AScreenThatCannotBeBuiltLeavesTheOldOne) {
  // The only B is registered as app.views.room.B, and the search does not look into deeper names.
  EXPECT_THAT([&] { app.run("B"); },
              testing::ThrowsMessage<std::runtime_error>(testing::StrEq(
                  R"(AppBase:createView() - not found view "B" in search paths "app.views")")));
  EXPECT_THROW(app.run("Broken"), engine::LayoutError);
  frames(1);
  EXPECT_EQ(app.runningView()->getName(), "MainScene");
}

TEST_F(Views, ABoxMayCloseItselfOrChangeTheScreenFromAnyOfItsHandlers) {
  using Deed = std::function<void()>;
  const std::function<void(Box&, const Deed&)> triggers[]{
      [&](Box& box, const Deed& deed) {
        box.onClick("ok", deed);
        app.stage().input().touchBegan({1, 1});
        app.stage().input().touchEnded({1, 1});
      },
      [](Box& box, const Deed& deed) {
        box.runAction(cca::repeatForever(cca::seq({cca::delay(0.001), cca::callFunc(deed)})));
      },
      [](Box& box, const Deed& deed) { box.everyFrame([deed](double) { deed(); }); },
      [](Box& box, const Deed& deed) {
        box.listen<Ping>([deed](Ping) { deed(); });
        box.raise(Ping{});
      },
  };
  for (const bool changeScreen : {false, true}) {
    for (const auto& trigger : triggers) {
      const engine::Handle box = openBox();
      app.diary.clear();
      trigger(*box, [&] {
        if (changeScreen) app.run();
        // The first close tells the owner and the second must not tell it again. The box also has
        // to stay alive until the handler returns, since the calls after the first close still use
        // it.
        box->close({"closed"});
        box->close({"closed"});
        box->node("ok").hide();
      });
      frames(3);
      EXPECT_FALSE(box);
      EXPECT_THAT(app.diary, testing::Contains("MainScene closed").Times(1));
    }
  }
}

// A box whose handler meets a node that its layout lacks comes down; the screen, which nothing would replace,
// stays.
TEST_F(Views, ABoxThatMeetsABrokenLayoutComesDownButAScreenStays) {
  const engine::Handle box = openBox();
  mvc::ViewBase& screen = *app.runningView();
  box->after(0, [&box = *box] { box.label("gone"); });
  screen.after(0, [&screen] { screen.label("gone"); });
  frames(2);
  EXPECT_FALSE(box);
  EXPECT_EQ(app.runningView(), &screen);
  EXPECT_EQ(app.stage().brokenLayouts().faults().size(), 2U);
}

TEST_F(Views, ABoxWhoseOwnerHasGoneTellsNoOne) {
  Box& owner = openBox();
  // The screen is the parent and the first box only the owner, so this box stays when its owner
  // closes and loses just the link to it.
  Box& box = app.runningView()->addChild(owner.createBox<Box>());
  owner.close();
  frames(1);
  EXPECT_EQ(box.getOwner(), nullptr);
  box.close({"closed"});
  EXPECT_THAT(app.diary, testing::IsEmpty());
}

TEST_F(Views, ANewSceneDropsThePicturesThatOnlyTheOldOneUsed) {
  ASSERT_TRUE(platform::savePng(platform::Image({2, 2}), assets.folder / "gres/back.png"));
  app.runningView()->add<engine::Sprite>("gres/back.png");
  const std::weak_ptr texture = app.stage().assets().picture("gres/back.png")->texture;
  app.run("A");
  frames(2);
  EXPECT_TRUE(texture.expired());
  // Two pixels make one point, so the 2 by 2 picture, loaded again after its texture was dropped,
  // measures 1 by 1.
  EXPECT_EQ(app.runningView()->add<engine::Sprite>("gres/back.png").size(), (engine::Size{1, 1}));
}

TEST_F(Views, OnlyTheTopmostBoxIsSeenWhicheverCameFirst) {
  ViewBase& screen = *app.runningView();
  Box& low = openBox(2);
  Box& high = openBox(101);
  Box& middle = openBox(100);
  auto& widget = screen.addChild(screen.createOwned<Widget>(), 200);
  // The middle box was opened last, but the order is by z: the one at 101 stands above it, and the
  // widget at 200 is no box and does not count.
  EXPECT_EQ(screen.topBox(), &high);
  EXPECT_TRUE(high.isVisible());
  EXPECT_TRUE(widget.isVisible());
  EXPECT_TRUE(low.isStoodDown() && middle.isStoodDown());
  EXPECT_FALSE(low.isVisible() || middle.isVisible());

  high.close();
  EXPECT_TRUE(middle.isVisible());
  EXPECT_FALSE(low.isVisible());
  middle.close();
  EXPECT_TRUE(low.isVisible());
  // A box that hid itself stays hidden when its turn comes.
  low.hide();
  Box& next = openBox(100);
  next.close();
  EXPECT_FALSE(low.isVisible());
  // The low box is still open, but one that hid itself does not count as the topmost.
  EXPECT_EQ(screen.topBox(), nullptr);
}

TEST_F(Views, OnlyAViewMadeAsABoxStandsWithTheBoxes) {
  ViewBase& screen = *app.runningView();
  // Made as a widget, a view of any class stays in sight under the boxes and never hides one.
  auto& widget = screen.addChild(screen.createOwned<Box>(), 50);
  Box& box = openBox(100);
  auto& effect = screen.addChild(screen.createBox<Widget>(), 200);
  // The effect was made as a box, yet its presence is Beside, so at 200 it neither hides the box
  // at 100 nor becomes the topmost.
  EXPECT_TRUE(widget.isVisible() && box.isVisible() && effect.isVisible());
  EXPECT_FALSE(widget.isStoodDown());
  EXPECT_EQ(screen.topBox(), &box);
}

}  // namespace
}  // namespace mvc
