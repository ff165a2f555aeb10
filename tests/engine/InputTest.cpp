/*
 * Feeds touches, wheel turns, keys and events into a running scene and checks which node answers
 * and in what order. The fixture's buttons write each touch phase they hear to one shared list, so
 * a test reads a whole gesture back as a sequence. Touch phases are heard at once, but scrolling
 * and paging settle as frames are stepped, so a test steps frames before it reads where a gesture
 * led.
 */
#include <tuple>

#include "engine/StageTest.h"

namespace engine {
namespace {

using Phase = Touch::Phase;
using testing::ElementsAre;

class Input : public StageTest {
protected:
  // The position is the centre of the area, so {0, 0, 100, 100} sets the button at (50, 50).
  Button& button(Node& parent, const Rect& area) {
    auto& added = parent.add<Button>();
    added.setSize(area.size());
    added.setPosition(area.center());
    added.onTouch([this](const Touch& touch) { phases.push_back(touch.phase); });
    return added;
  }

  void drag(Vec2 from, Vec2 to) {
    stage.input().touchBegan(from);
    stage.input().touchMoved(to);
    frames(30);
    stage.input().touchEnded(to);
    frames(60);
  }

  std::vector<Phase> phases;
};

TEST_F(Input, GoesToTheTopmostShownWidgetThatTakesTouches) {
  Button& under = button(scene(), {0, 0, 100, 100});
  auto& parent = scene().add<Panel>(Size{10, 10});
  Button& over = button(parent, {0, 0, 100, 100});
  const auto taker = [this] { return stage.input().widgetAt({50, 50}); };

  over.setOpacity(0);
  EXPECT_EQ(taker(), &over);
  // Each way puts the upper button out of reach when given false and restores it when given true,
  // so the ways are tried one at a time. Clipping is inverted: the parent is only 10 by 10, so
  // clipping cuts off the point (50, 50).
  const std::function<void(bool)> ways[]{
      [&](bool on) { over.setTouchEnabled(on); }, [&](bool on) { over.setEnabled(on); },
      [&](bool on) { parent.setVisible(on); }, [&](bool on) { parent.setClipping(!on); }};
  for (const auto& letThrough : ways) {
    letThrough(false);
    EXPECT_EQ(taker(), &under);
    letThrough(true);
  }
}

TEST_F(Input, StaysWithAWidgetThatIsThenHiddenOrCovered) {
  Button& held = button(scene(), {0, 0, 100, 100});
  stage.input().touchBegan({50, 50});
  stage.input().touchMoved({50, 50});
  held.hide();
  scene().add<Panel>(kDesignSize).setTouchEnabled(true);
  stage.input().touchEnded({51, 50});
  EXPECT_THAT(phases, ElementsAre(Phase::Began, Phase::Moved, Phase::Ended));
}

TEST_F(Input, IsCancelledByLiftingOutside) {
  button(scene(), {0, 0, 100, 100}).onClick([] { FAIL(); });
  drag({50, 50}, {150, 50});
  EXPECT_THAT(phases, ElementsAre(Phase::Began, Phase::Moved, Phase::Cancelled));
}

TEST_F(Input, ADragScrollsTheInnermostListThatCanMoveAndCancelsTheButton) {
  auto& list = scene().add<ListView>();
  list.setSize({100, 200});
  list.setGap(10);
  auto& row = list.content().add<ListView>(ListView::Direction::Horizontal);
  row.setSize({100, 100});
  button(row.addItem({300, 100}), {0, 0, 300, 100});
  Panel& below = list.addItem({100, 290});
  // The row takes y from 100 to 200 and the gap 10 more, which leaves the top of the lower item at
  // 200 - 100 - 10 = 90.
  EXPECT_EQ(below.toWorld(Vec2{0, 290}).y, 90);

  // The row moves only sideways, so this upward drag of 40 goes to the outer list and lifts the
  // lower item from 90 to 130.
  drag({50, 110}, {50, 150});
  EXPECT_THAT(phases, ElementsAre(Phase::Began, Phase::Moved, Phase::Cancelled));
  EXPECT_NEAR(below.toWorld(Vec2{0, 290}).y, 130, 0.5);
  drag({90, 170}, {40, 170});
  EXPECT_NEAR(row.content().position().x, -50, 0.5);

  row.setSize({100, 150});
  // The top of the content stays where the drag left it, at 240, so the taller row pushes the
  // lower item to 240 - 150 - 10 = 80.
  EXPECT_NEAR(below.toWorld(Vec2{0, 290}).y, 80, 0.5);
  list.removeAllItems();
  EXPECT_EQ(list.content().position(), Vec2{});
}

TEST_F(Input, ASwipeTurnsOnePageAndSpringsBackAtTheEnds) {
  auto& pages = scene().add<PageView>();
  pages.setSize({400, 100});
  pages.setBounce(true);
  for (int i = 0; i < 2; ++i) pages.addItem();

  for (const auto& [pull, page] : {std::pair{30.f, 0}, {200.f, 1}, {200.f, 1}, {-150.f, 0}}) {
    drag({200, 50}, {200 - pull, 50});
    EXPECT_EQ(pages.currentPage(), page);
    EXPECT_EQ(pages.content().position().x, -400.f * static_cast<float>(page));
  }
}

TEST_F(Input, TheWheelScrollsWhatADragWouldByARowOrAPageANotch) {
  auto& list = scene().add<ListView>();
  list.setSize({100, 200});
  list.setGap(10);
  auto& pages = list.content().add<PageView>();
  pages.setSize({100, 90});
  for (int i = 0; i < 3; ++i) pages.addItem();
  for (int i = 0; i < 4; ++i) list.addItem({100, 90});
  // Five rows of 90 with four gaps of 10 make 490, of which 200 show. At the top the content
  // stands at -290, so this gives 0 there and 290 at the end.
  const auto offset = [&] { return list.content().position().y + 490 - 200; };
  const auto wheel = [&](Vec2 place, Vec2 notches) {
    stage.input().wheelTurned(place, notches);
    frames(30);
  };

  // Over the pages, either wheel turns them until they can turn no further that way, and then the list moves.
  for (const auto& [notches, page, scrolled] : {std::tuple{Vec2{0, -1}, 1, 0.f},
                                                {Vec2{-1, 0}, 0, 0.f},
                                                {Vec2{0, -2}, 2, 0.f},
                                                {Vec2{0, -1}, 2, 100.f}}) {
    wheel({50, 150}, notches);
    EXPECT_EQ(pages.currentPage(), page);
    EXPECT_NEAR(offset(), scrolled, 0.5);
  }
  // A row a notch, never past the end, and a quick second notch goes on from where the first will stop.
  stage.input().wheelTurned({50, 50}, {0, -1});
  stage.input().wheelTurned({50, 50}, {0, -1});
  frames(30);
  // The first notch aims at 200 and the second at 300, which is cut to the end at 290.
  EXPECT_NEAR(offset(), 290, 0.5);
  wheel({50, 50}, {0, 2});
  EXPECT_NEAR(offset(), 90, 0.5);

  // The finger's hold, or what covers the list, keeps the wheel from it.
  stage.input().touchBegan({50, 50});
  wheel({50, 50}, {0, 1});
  stage.input().touchCancelled();
  scene().add<Panel>(kDesignSize).setTouchEnabled(true);
  wheel({50, 50}, {0, 1});
  EXPECT_NEAR(offset(), 90, 0.5);
}

TEST_F(Input, AFocusedFieldSwallowsKeysAndCountsCharacters) {
  std::filesystem::create_directories(assets.folder / "gres/font");
  std::filesystem::copy(std::filesystem::path("res") / kSystemFont, assets.folder / kSystemFont);
  auto& field = scene().add<TextField>(24.f);
  field.setSize({200, 40});
  field.setPosition({100, 20});
  field.setLimit(3);
  int ends = 0;
  int keys = 0;
  field.onInputEnded([&] { ++ends; });
  scene().listen<KeyReleased>([&](const KeyReleased&) { ++keys; });

  tap({100, 20});
  // The limit counts characters, not bytes: of these four, each two bytes in UTF-8, three are
  // kept, and Backspace takes the third.
  stage.input().textTyped("äöüß");
  stage.input().keyPressed(Key::Backspace);
  stage.input().keyReleased(Key::K);
  // Escape ends the input and is itself swallowed, so ends becomes 1, keys stays 0 and the x typed
  // next goes nowhere.
  stage.input().keyReleased(Key::Escape);
  stage.input().textTyped("x");
  EXPECT_EQ(field.text(), "äö");
  EXPECT_EQ(std::pair(ends, keys), std::pair(1, 0));
  stage.input().keyReleased(Key::K);
  EXPECT_EQ(keys, 1);

  // A character of several code points, such as an emoji with its skin tone, is kept or erased whole.
  field.setText("a\U0001F44D\U0001F3FDb\U0001F44D\U0001F3FD");
  EXPECT_EQ(field.text(), "a\U0001F44D\U0001F3FDb");
  tap({100, 20});
  for (int presses = 0; presses < 2; ++presses) stage.input().keyPressed(Key::Backspace);
  EXPECT_EQ(field.text(), "a");
}

TEST_F(Input, EventsReachListenersInOrderWhileTheListChanges) {
  std::string heard;
  Node& lower = scene().add();
  Node& doomed = scene().add();
  Node& upper = scene().add();
  const auto late = stage.events().listen<int>(1, [&](int) { heard += 'z'; });
  lower.listen<int>([&](int) { heard += 'l'; });
  doomed.listen<int>([&](int) { heard += 'd'; });
  upper.listen<int>([&](int depth) {
    heard += 'u';
    if (depth > 0) return;
    doomed.removeFromParent();
    upper.raise(1);
    lower.listen<int>([&](int) { heard += 'n'; });
  });
  const auto early = stage.events().listen<int>(-1, [&](int) { heard += 'a'; });
  // The early listener writes a, then upper writes u, removes doomed and raises 1, which runs a,
  // u, l and z to its end before the outer event goes on with l and z. The removed listener is
  // skipped, and the one added meanwhile is not called for the event in progress.
  stage.events().raise(0);
  EXPECT_EQ(heard, "auaulzlz");
}

}  // namespace
}  // namespace engine
