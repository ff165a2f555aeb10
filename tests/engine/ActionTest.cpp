/*
 * Runs actions and timers on the test stage by stepping it a set number of frames, then compares
 * counts and node properties with what the elapsed time calls for. Unless a test passes its own
 * frame length, 60 frames make one second.
 */
#include "engine/StageTest.h"
#include "engine/actions/ActionBuilder.h"

namespace engine {
namespace {

using Actions = StageTest;

TEST_F(Actions, EveryRepetitionFiresWhateverTheFrameRate) {
  for (const double frame : {1.0 / 60, 0.25}) {
    int calls = 0;
    // 1000 rounds of 0.003 s take 3 s. With frames of 0.25 s there are just 12, so one frame has
    // to fire some 83 rounds and hand its unused time on to the next.
    scene().runAction(cca::rep(cca::seq({cca::delay(0.003), cca::callFunc([&] { ++calls; })}), 1000));
    frames(static_cast<int>(std::lround(3 / frame)), frame);
    EXPECT_EQ(calls, 1000);
  }
}

TEST_F(Actions, AChainOfStepsDoesNotDrift) {
  int steps = 0;
  std::function<void()> next = [&] {
    ++steps;
    scene().after(0.05, next);
  };
  scene().after(0.05, next);
  // 470 frames of 1/47 s make 10 s, room for 200 steps of 0.05 s. A step spans 2.35 frames; if
  // each one started at a frame's edge, it would take 3 and 156 would fit.
  frames(470, 1.0 / 47);
  EXPECT_EQ(steps, 200);
}

TEST_F(Actions, WaitForTheStageAndRunOnHiddenNodes) {
  auto waiting = std::make_unique<Node>(stage);
  waiting->hide();
  waiting->runAction(cca::moveBy(1, {60, 0}));
  // These frames must not count, as the node is not on the stage yet. The move then covers half of
  // its 60 points in the next 30 frames.
  frames(30);
  Node& node = scene().addChild(std::move(waiting));
  frames(30);
  EXPECT_NEAR(node.position().x, 30, 0.01);
}

TEST_F(Actions, NoDelayIsTheNextFrame) {
  int calls = 0;
  // Asks for its next call from within the call. If that ran in the same frame, the frame would
  // never end.
  std::function<void()> again = [&] {
    ++calls;
    scene().after(0, again);
  };
  scene().after(0, again);
  EXPECT_EQ(calls, 0);
  frames(3);
  EXPECT_EQ(calls, 3);
}

TEST_F(Actions, StopFromInsideThemselvesAndLeaveTimersRunning) {
  Node& node = scene().add();
  int ticks = 0;
  node.every(0.3, [&] { ++ticks; });
  // Stopping its own tag must keep this sequence from reaching hide(), and the next one does the
  // same by stopping everything after 0.1 s. The timer still ticks at 0.3, 0.6 and 0.9 s.
  node.runAction(cca::seq({cca::callFunc([&] { node.stopActionsByTag(7); }), cca::hide()}), 7);
  node.runAction(cca::seq({cca::delay(0.1), cca::callFunc([&] { node.stopAllActions(); }), cca::hide()}));
  frames(60);
  EXPECT_TRUE(node.isVisible());
  EXPECT_EQ(ticks, 3);
}

TEST_F(Actions, ArriveAtTheirGoals) {
  Node& node = scene().add();
  Node& other = scene().add();
  node.setRotation(350);
  const Action all =
      cca::spawn({cca::bezierTo(0.5, {0, 90}, {90, 0}, {10, 20}), cca::elasticOut(cca::scaleTo(0.4, -1, 2)),
                  cca::rotateTo(0.3, 10), cca::fadeTo(0.2, 0.5), cca::tintTo(0.1, 1, 0.5, 0),
                  cca::targeted(cca::bounceOut(cca::jumpBy(0.5, {5, 5}, 40, 2)), other)});
  EXPECT_EQ(all.duration(), 0.5);
  node.runAction(all);
  frames(30);
  EXPECT_EQ(node.position(), (Vec2{10, 20}));
  EXPECT_EQ(node.scale(), (Vec2{-1, 2}));
  // From 350 the turn to 10 takes the short way, 20 degrees onwards, and the angle is not wrapped
  // back.
  EXPECT_EQ(node.rotation().x, 370);
  // Half of 255 is 127.5, and the fraction is dropped; the green of the tint does the same.
  EXPECT_EQ(node.opacity(), 127);
  EXPECT_EQ(node.tint(), (Color{255, 127, 0}));
  EXPECT_EQ(other.position(), (Vec2{5, 5}));
}

TEST_F(Actions, OutliveTheirTarget) {
  Node& target = scene().add();
  scene().runAction(cca::seq({cca::targeted(cca::moveBy(1, {1, 1}), target), cca::hide()}));
  frames(1);
  // With its target gone after one frame, the move must still use up its second, so that the
  // sequence reaches hide() at frame 60.
  target.removeFromParent();
  frames(59);
  EXPECT_FALSE(scene().isVisible());
}

TEST_F(Actions, AreBuiltInNestedGroups) {
  Node& node = scene().add();
  node.setPosition({0, 7});
  cca::buildAction(node)
      .moveTo(0.1, 10)
      .add(cca::callFunc(nullptr))
      .begin("rep", 3.0)
      .then(cca::moveBy, 0.1, Vec2{1, 0})
      .done("sineOut")
      .run();
  // One move of 0.1 s and three rounds of 0.1 s fill 24 frames: x goes to 10 and then to 13. The y
  // that moveTo was not given stays at 7.
  frames(24);
  EXPECT_EQ(node.position(), (Vec2{13, 7}));

  EXPECT_THAT([] { cca::builder("hop"); },
              testing::ThrowsMessage<std::invalid_argument>(testing::StrEq("cmd 'hop' not found")));
  EXPECT_THAT([] { cca::rep({}, 2); },
              testing::ThrowsMessage<std::invalid_argument>(testing::StrEq("action required!!!")));
}

}  // namespace
}  // namespace engine
