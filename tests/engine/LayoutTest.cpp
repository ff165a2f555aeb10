/*
 * Builds node trees from small JSON layouts and checks how nodes are found by name and how clips
 * move them. The fixture's layout repeats names under different tags, so the tag of a found node
 * tells which rule chose it. Clips move on only as the stage is stepped, one clip frame a step, so
 * tests count steps and compare exact values.
 */
#include "engine/StageTest.h"
#include "engine/layout/Layout.h"
#include "engine/layout/LayoutData.h"

namespace engine {
namespace {

class Layouts : public StageTest {
protected:
  Layouts() {
    assets.folder.write("gres/tile.json", R"({"length": 10, "clips": {"loop": [0, 20], "tail": [8, 10]},
      "nodes": [{"kind": "node", "parent": -1},
                {"kind": "panel", "name": "back", "parent": 0, "size": [40, 30]},
                {"kind": "node", "name": "twin", "parent": 1, "tag": 1},
                {"kind": "node", "name": "kept", "parent": 2, "tag": 2, "stored": true},
                {"kind": "node", "name": "twin", "parent": 0, "tag": 3, "opacity": 51},
                {"kind": "node", "name": "kept", "parent": 0, "tag": 4}],
      "tracks": [{"node": 4, "property": "opacity", "keys": [[4, 10], [7, 20], [10, 99]]},
                 {"node": 2, "property": "at", "keys": [[0, [0, 0]], [4, [8, 4], "step"], [10, [50, 50]]]}]})");
  }

  Layout build() { return Layout::build("res.gres.tile", scene()); }
};

TEST_F(Layouts, FindStoredThenRememberedThenNearestNodes) {
  const Layout layout = build();
  // The stored node, tag 2, wins although the other one of that name, tag 4, lies nearer the root.
  EXPECT_EQ(layout.node("kept").tag(), 2);
  Node& twin = layout.node("twin");
  EXPECT_EQ(twin.tag(), 3);
  // A node once handed out is remembered: after it moves elsewhere it is still returned, and not
  // the other twin, tag 1, which stays in the layout.
  twin.moveInto(scene());
  EXPECT_EQ(&layout.node("twin"), &twin);

  EXPECT_EQ(layout.find("late"), nullptr);
  layout.node("back").add().setName("late");
  EXPECT_NE(layout.find("late"), nullptr);
  EXPECT_THROW(layout.label("back"), LayoutError);
}

// Code binds a control by its name once, whatever it looks like then; a picture that the layout keeps from
// touches is no control.
TEST_F(Layouts, ControlsAreFoundInAnyStateButPicturesAreNot) {
  assets.folder.write("gres/bar.json", R"({"nodes": [{"kind": "node", "parent": -1},
      {"kind": "button", "name": "max", "parent": 0, "size": [10, 10]},
      {"kind": "panel", "name": "veil", "parent": 0, "size": [10, 10], "touch": true},
      {"kind": "button", "name": "glow", "parent": 0, "size": [10, 10], "touch": false},
      {"kind": "panel", "name": "back", "parent": 0, "size": [10, 10]}]})");
  const Layout layout = Layout::build("res.gres.bar", scene());
  layout.button("max").setEnabled(false);
  layout.widget("veil").setTouchEnabled(false);
  layout.node("veil").hide();
  EXPECT_EQ(&layout.control("max"), &layout.node("max"));
  EXPECT_EQ(&layout.control("veil"), &layout.node("veil"));
  for (const char* picture : {"glow", "back", "none"}) EXPECT_THROW(layout.control(picture), LayoutError);
}

TEST_F(Layouts, PlayWholeFramesAndLoopPastTheirLength) {
  const Layout layout = build();
  const Node& twin = layout.node("twin");
  frames(5);
  EXPECT_EQ(twin.opacity(), 51);

  layout.play("loop", Play::Looped);
  int frame = 0;
  // Between the keys at 4 and 7 the opacity runs from 10 to 20: frame 5 gives 13.3 and frame 6
  // gives 16.7, both cut to whole numbers. Frame 20 still belongs to the clip, so the loop starts
  // again at 21, where a frame before the first key takes that key's 10.
  for (const auto& [at, opacity] :
       {std::pair{0, 10}, {5, 13}, {6, 16}, {15, 99}, {20, 99}, {21, 10}, {26, 13}}) {
    frames(at - std::exchange(frame, at));
    EXPECT_EQ(twin.opacity(), opacity) << "frame " << at;
  }
}

TEST_F(Layouts, TracksFollowTheirNodesAndOutliveThem) {
  const Layout layout = Layout::buildPart("gres.tile", "back", scene());
  const Node& twin = layout.node("twin");
  layout.play("loop", Play::Looped);
  frames(2);
  EXPECT_EQ(twin.position(), (Vec2{4, 2}));
  frames(7);
  // The step key at frame 4 holds (8, 4) until frame 10, so frame 9 shows no movement towards (50,
  // 50).
  EXPECT_EQ(twin.position(), (Vec2{8, 4}));
  layout.root().removeAllChildren();
  frames(2);
  EXPECT_TRUE(layout.animation().isPlaying());
}

TEST_F(Layouts, HiddenNodesAreSkippedButJoinTheClipWhereItStands) {
  const Layout layout = build();
  const Node& inner = *layout.node("back").childByTag(1);
  layout.play("loop", Play::Looped);
  layout.node("back").hide();
  frames(2);
  EXPECT_EQ(inner.position(), Vec2{});
  scene().after(0, [&] { layout.node("back").show(); });
  frames(1);
  // A node shown during a step takes up the clip in that same step: at frame 3 of the 4 that lead
  // to (8, 4) it stands at (6, 3).
  EXPECT_EQ(inner.position(), (Vec2{6, 3}));

  layout.node("back").hide();
  layout.play("tail", Play::Once);
  frames(5);
  EXPECT_FALSE(layout.animation().isPlaying());
  // The end of a clip played once reaches hidden nodes too, so they are in their final place
  // whenever they are shown.
  EXPECT_EQ(inner.position(), (Vec2{50, 50}));
}

TEST(LayoutFiles, AreRefusedWhenDamaged) {
  // The fifth text makes node 1 its own parent, and the last has a track for node 1 where only
  // node 0 exists.
  for (
      const char* json :
      {"", "[]", R"({"nodes": []})", R"({"nodes": [{"kind": "cube", "parent": -1}]})",
       R"({"nodes": [{"kind": "node", "parent": -1}, {"kind": "node", "parent": 1}]})",
       R"({"nodes": [{"kind": "node", "parent": -1}], "tracks": [{"node": 1, "property": "at", "keys": []}]})"}) {
    EXPECT_FALSE(LayoutData::parse(json)) << json;
  }
}

}  // namespace
}  // namespace engine
