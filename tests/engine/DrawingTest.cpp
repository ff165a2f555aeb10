/*
 * Builds small scenes, draws them off screen and checks the pixels; where pixels would not tell,
 * it checks batches, label sizes, particle counts or textures instead. The Drawing tests place
 * nodes with block() and sprite(), call render() and then read single points with at(). The
 * DecodingAhead tests have their own renderer, which decodes pictures in the background, so they
 * alternate frames with short sleeps until the pictures have come in. Positions are in stage
 * points, with y counted upwards from the bottom of a 960 by 540 screen.
 */
#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "engine/StageTest.h"
#include "platform/video/AtlasTexture.h"

namespace engine {
namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr Color kBlue{0, 0, 255};
constexpr Color kBlack{0, 0, 0};

// Leaves 3 steps of play in each channel, because blending and scaling round differently from one
// graphics driver to another.
MATCHER_P(IsAbout, wanted, "") {
  *result_listener << fmt::format("({}, {}, {})", arg.r, arg.g, arg.b);
  return std::abs(arg.r - wanted.r) <= 3 && std::abs(arg.g - wanted.g) <= 3 &&
         std::abs(arg.b - wanted.b) <= 3;
}

class Drawing : public StageTest {
protected:
  // Placed by its lower left corner, in the coordinates of its parent, while sprite() places by
  // the centre.
  Panel& block(Node& parent, Color color, const Rect& area) {
    auto& layer = parent.add<ColorLayer>(color, area.size());
    layer.setPosition({area.x, area.y});
    return layer;
  }

  Sprite& sprite(const std::string& file, const Rect& area) {
    auto& added = scene().add<Sprite>(file);
    added.setSize(area.size());
    added.setPosition(area.center());
    return added;
  }

  // Keeps a copy of the screen for at(). Whatever changes in the scene afterwards is not seen
  // there until the next call.
  void render() {
    renderer.draw(stage.draw());
    screen_ = renderer.readPixels();
  }
  // The rows of the image run downwards from the top, so y = 0 on the stage is row 539.
  Color at(int x, int y) const { return screen_.at(x, 539 - y); }

private:
  platform::Image screen_;
};

TEST_F(Drawing, OpacityFadesBothBlends) {
  paint("p/red.png", kRed, kRed);
  block(scene(), kBlue, {0, 0, 400, 100});
  sprite("p/red.png", {0, 0, 100, 100}).setOpacity(128);
  sprite("p/red.png", {100, 0, 100, 100}).setBlend(Blend::Add);
  Sprite& faint = sprite("p/red.png", {200, 0, 100, 100});
  faint.setBlend(Blend::Add);
  faint.setOpacity(128);
  render();
  // Half-clear red over blue mixes to 128 red and 127 blue. Where light is added, the blue keeps
  // its full 255 and opacity scales just the red that is added.
  EXPECT_THAT(at(50, 50), IsAbout(Color{128, 0, 127}));
  EXPECT_THAT(at(150, 50), IsAbout(Color{255, 0, 255}));
  EXPECT_THAT(at(250, 50), IsAbout(Color{128, 0, 255}));
}

TEST_F(Drawing, OpacityStopsAtANodeThatDoesNotPassItOn) {
  Panel& clear = block(scene(), kRed, {0, 0, 300, 100});
  clear.setOpacity(0);
  block(clear, kGreen, {0, 0, 100, 100});
  // The plain node from add() stands between the clear panel and this block and does not hand the
  // panel's opacity down, so the block shows while the one above it vanishes.
  block(clear.add(), kGreen, {100, 0, 100, 100});
  render();
  EXPECT_THAT(at(50, 50), IsAbout(kBlack));
  EXPECT_THAT(at(150, 50), IsAbout(kGreen));
}

TEST_F(Drawing, ClipsToPanelsAndAroundHoles) {
  Panel& window = block(scene(), kBlue, {100, 100, 200, 200});
  window.setClipping(true);
  auto& cutOut = window.add<CutOut>();
  // Holes are measured from the window's corner at (100, 100): on the stage they cover 150 to 190
  // and 170 to 210 both ways, and overlap in the middle.
  cutOut.addHole({50, 50, 40, 40});
  cutOut.addHole({70, 70, 40, 40});
  Panel& turned = block(cutOut, {255, 0, 0, 128}, {100, -200, 424, 424});
  // Turned about its lower left corner at (200, -100), the square becomes a diamond around (200,
  // 200) that reaches 300 points each way. It covers the whole window and more, so black at (95,
  // 200) is owed to the clipping.
  turned.setRotation(-45);
  render();
  EXPECT_THAT(at(95, 200), IsAbout(kBlack));
  EXPECT_THAT(at(160, 160), IsAbout(kBlue));
  EXPECT_THAT(at(200, 200), IsAbout(kBlue));
  // The points (200, 160) and (160, 200) lie within the box around both holes but in neither hole,
  // so cutting out that box would fail here.
  for (const auto& [x, y] : {std::pair{105, 200}, {200, 160}, {160, 200}, {295, 295}})
    EXPECT_THAT(at(x, y), IsAbout(Color{128, 0, 127}));
}

TEST_F(Drawing, TwoAnglesSkewAndFlippingMirrors) {
  block(scene(), kRed, {100, 100, 100, 100}).setRotation({0, 45});
  paint("p/halves.png", kGreen, kBlue);
  sprite("p/halves.png", {400, 100, 100, 100}).setFlipX(true);
  sprite("p/halves.png", {600, 100, 100, 100}).setScale({-1, 1});
  render();
  EXPECT_THAT(at(110, 104), IsAbout(kRed));
  // The upright sides lean 45 degrees to the right and keep their length. At 60 points above its
  // base the block therefore spans 160 to 260, which leaves 110 bare and covers 250.
  EXPECT_THAT(at(110, 160), IsAbout(kBlack));
  EXPECT_THAT(at(250, 160), IsAbout(kRed));
  // Sprites stand on their centres, so both ways of mirroring leave the picture in its place and
  // swap its halves.
  EXPECT_THAT(at(410, 150), IsAbout(kBlue));
  EXPECT_THAT(at(610, 150), IsAbout(kBlue));
}

TEST_F(Drawing, JoinsBatchesOnlyWhereTheOrderCannotShow) {
  paint("p/red.png", kRed, kRed);
  paint("p/blue.png", kBlue, kBlue);
  for (const float x : {0.f, 200.f, 400.f}) {
    sprite("p/blue.png", {x, 0, 100, 100});
    sprite("p/red.png", {x, 0, 100, 100});
    block(scene(), kGreen, {x + 20, 20, 60, 60});
  }
  // Nine quads fit in two batches because the three stacks do not touch: like quads can be
  // gathered across stacks, as long as green still comes after red, and red after blue, within a
  // stack.
  EXPECT_EQ(stage.draw().batches.size(), 2u);

  // This red lies on the first green block. Joined to the earlier reds, it would be drawn too soon
  // and disappear under the green.
  sprite("p/red.png", {40, 40, 20, 20});
  render();
  EXPECT_THAT(at(50, 50), IsAbout(kRed));
  EXPECT_THAT(at(450, 50), IsAbout(kGreen));
}

TEST_F(Drawing, AMostlyClearPictureIsDrawnInPiecesWithoutSeams) {
  platform::Image diagonal({800, 800}, {0, 0, 0, 0});
  // Row y is red from column y to y + 39. Stopping at row 760 keeps the last run inside the 800
  // columns.
  for (int y = 0; y < 760; ++y) std::fill_n(&diagonal.at(y, y), 40, kRed);
  std::filesystem::create_directories(assets.folder / "p");
  ASSERT_TRUE(platform::savePng(diagonal, assets.folder / "p/line.png"));
  sprite("p/line.png", {100, 100, 400, 400});
  EXPECT_GT(stage.assets().picture("p/line.png")->texture->patches().size(), 1u);

  render();
  for (int down = 1; down < 379; ++down) {
    // The picture is shown at half its size, so a step down here is two rows there. Column 20 + 2
    // * down is the middle of the line in that row, and 48 + 2 * down in the next check is 8
    // pixels past its end. A gap between two pieces would break the first check.
    ASSERT_THAT(at(110 + down, 500 - down), IsAbout(kRed)) << down;
    ASSERT_THAT(at(124 + down, 500 - down), IsAbout(kBlack)) << down;
  }
}

// A panel with rounded corners hides what lies under its middle: that part is drawn unblended, which spares
// the driver whatever lies below it, unless the panel is faded or adds its light.
TEST_F(Drawing, APanelsOpaqueMiddleIsDrawnUnblendedUnlessItIsFadedOrAdded) {
  platform::Image panel({1200, 400}, kBlue);
  for (int y = 0; y < 80; ++y) {
    // One loop clears two opposite corners, as triangles with sides of 80 pixels, which are 40
    // points on the stage.
    for (int x = 0; x < 80 - y; ++x) panel.at(x, y) = panel.at(1199 - x, 399 - y) = {0, 0, 0, 0};
  }
  std::filesystem::create_directories(assets.folder / "p");
  ASSERT_TRUE(platform::savePng(panel, assets.folder / "p/panel.png"));
  block(scene(), kRed, {0, 0, 960, 540});
  Sprite& shown = sprite("p/panel.png", {100, 100, 600, 200});
  // Draws the stage afresh on every call, so it reflects the latest opacity and blend.
  const auto opaqueBatches = [this] {
    return std::ranges::count_if(stage.draw().batches, [](const auto& batch) { return batch.opaque; });
  };
  EXPECT_EQ(opaqueBatches(), 1);
  render();
  // Apart from the centre, these points lie just inside the edges or beside the cut corners, where
  // the opaque middle meets the blended rest.
  for (const auto& [x, y] :
       {std::pair{400, 200}, {140, 280}, {660, 110}, {101, 200}, {699, 200}, {400, 101}}) {
    EXPECT_THAT(at(x, y), IsAbout(kBlue)) << x << ", " << y;
  }
  EXPECT_THAT(at(101, 299), IsAbout(kRed));
  EXPECT_THAT(at(699, 101), IsAbout(kRed));

  shown.setOpacity(128);
  EXPECT_EQ(opaqueBatches(), 0);
  render();
  // The red has to show through the middle again, which it could not if that part were still drawn
  // unblended.
  EXPECT_THAT(at(400, 200), IsAbout(Color{127, 0, 128}));
  shown.setOpacity(255);
  shown.setBlend(Blend::Add);
  EXPECT_EQ(opaqueBatches(), 0);
  render();
  EXPECT_THAT(at(400, 200), IsAbout(Color{255, 0, 255}));
}

TEST_F(Drawing, ZOrdersKeepTheOrderOfArrival) {
  Panel& first = block(scene(), kRed, {0, 0, 100, 100});
  block(scene(), kGreen, {0, 0, 100, 100});
  block(first, kBlue, {0, 0, 200, 100}).setZ(-1);
  first.setZ(1);
  render();
  // With z 1 the first block rises above the green one and takes its child along. The child's -1
  // counts among its parent's children: it lies under the red, yet over the green.
  EXPECT_THAT(at(50, 50), IsAbout(kRed));
  EXPECT_THAT(at(150, 50), IsAbout(kBlue));
  first.setZ(0);
  render();
  // Back at equal z, the order of arrival decides, and not which z was set last: green came second
  // and covers red.
  EXPECT_THAT(at(50, 50), IsAbout(kGreen));
}

TEST_F(Drawing, AMissingResourceDrawsNothingAndIsNoted) {
  scene().add<Sprite>("gone.png");
  scene().add<Sprite>("res/../secret.png");
  scene().add<BitmapLabel>("p/gone.fnt", "text");
  scene().add<ParticleEmitter>("p/gone.plist");
  frames(2);
  // Exactly four names may be listed, so a resource that is missing in several frames is noted
  // once.
  EXPECT_THAT(stage.draw().batches, testing::IsEmpty());
  EXPECT_THAT(stage.assets().missing(),
              testing::UnorderedElementsAre("gone.png", "res/../secret.png", "p/gone.fnt", "p/gone.plist"));
}

TEST_F(Drawing, ABitmapLabelWrapsBetweenWordsAndStandsInForUnknownLetters) {
  paint("p/font.png", kRed, kRed);
  assets.folder.write("p/font.fnt",
                      "common lineHeight=20 scaleW=4 scaleH=4\npage id=0 file=\"font.png\"\n"
                      "char id=97 width=4 height=4 xadvance=20\nchar id=32 xadvance=20\nchar id=63 width=4 "
                      "height=4 xadvance=40\n");
  auto& label = scene().add<BitmapLabel>("res/p/font.fnt", "aé");
  // Labels use half the font's units: "a" takes 10 points, and "é" is replaced by the question
  // mark (id 63), which takes 20.
  EXPECT_EQ(label.size(), (Size{30, 10}));
  label.setWrapWidth(45);
  label.setText("aa aaa aaaaaa");
  // The lines are "aa", "aaa", "aaaa" and "aa", each 10 high. "aa aaa" would need 60 of the 45
  // points, and the last word, too long for any line, is broken after its fourth letter.
  EXPECT_EQ(label.size(), (Size{40, 40}));
}

// As a name in another script: the font's stand-in would be a box as wide as two of its letters.
TEST_F(Drawing, ABitmapLabelSetsWhatItsFontLacksInTheTypefaceAmongItsLetters) {
  paint("p/font.png", kRed, kRed);
  assets.folder.write("p/font.fnt",
                      "common lineHeight=40 scaleW=4 scaleH=4\npage id=0 file=\"font.png\"\n"
                      "char id=97 width=4 height=4 xadvance=20\nchar id=63 width=4 height=4 xadvance=40\n");
  std::filesystem::create_directories(assets.folder / "gres/font");
  // The typeface is copied from the game's own resources, so the test must run where the folder
  // res can be found.
  std::filesystem::copy(std::filesystem::path("res") / kSystemFont, assets.folder / kSystemFont);
  auto& label = scene().add<BitmapLabel>("res/p/font.fnt", "a\u738Ba");
  label.setAnchor({0, 0});
  label.setScale(10);
  // The typeface's letter is about as wide as its size, which is most of a line.
  EXPECT_NEAR(label.size().width, 10 + 16 + 10, 3);
  render();
  EXPECT_THAT(at(10, 190), IsAbout(kRed));
  EXPECT_THAT(at(180, 90), IsAbout(Color{255, 255, 255}));
  EXPECT_THAT(stage.assets().missing(), testing::IsEmpty());
}

TEST_F(Drawing, FittedWordsShrinkToTheSmallestLegibleLineAndThenEndInAnEllipsis) {
  paint("p/font.png", kRed, kRed);
  // Lines of 20 points; "W", "M" and "1" are 10 points wide, "." and "," 2, a space 5 and an ellipsis 4.
  const std::string glyphs =
      "common lineHeight=40 scaleW=4 scaleH=4\npage id=0 file=\"font.png\"\n"
      "char id=87 width=4 height=4 xadvance=20\nchar id=77 width=4 height=4 xadvance=20\n"
      "char id=49 width=4 height=4 xadvance=20\nchar id=46 width=4 height=4 xadvance=4\n"
      "char id=44 width=4 height=4 xadvance=4\nchar id=32 xadvance=10\n";
  assets.folder.write("p/plain.fnt", glyphs);
  // This font has an ellipsis of its own (8230). The plain one lacks it and has to make do with
  // three full stops.
  assets.folder.write("p/text.fnt", glyphs + "char id=8230 width=4 height=4 xadvance=8\n");
  constexpr bool kWords = true;
  constexpr bool kFigure = false;
  struct Case {
    const char* font;
    bool words;
    std::string text;
    float fit;
    float smallestLine;
    std::string shown;
    Size size;
  };
  // Six W are 60 wide; in 40 points their line would shrink to 13.3, below 16. The scale therefore
  // stops at 16 / 20 = 0.8, which leaves room for 50 unscaled points: four W and three stops take
  // 46, shown as 36.8. In "WW..." the space before the cut is dropped, giving 26 * 0.8 = 20.8.
  // With a width of 4 even the bare stops, at 4.8, are too wide and are shown all the same.
  for (const Case& c : {
           Case{"plain", kWords, "WW", 40, 16, "WW", {20, 20}},
           {"plain", kWords, "WWWWW", 45, 16, "WWWWW", {45, 18}},
           {"plain", kWords, "WWWWWW", 40, 16, "WWWW...", {36.8f, 16}},
           {"text", kWords, "WWWWWW", 40, 16, "WWWW\u2026", {35.2f, 16}},
           {"plain", kWords, "WW WWWW", 30, 16, "WW...", {20.8f, 16}},
           {"plain", kWords, "WWWWWW", 40, 0, "WWWWWW", {40, 13.333f}},
           {"plain", kWords, "WWWWWW", 40, 10, "WWWWWW", {40, 13.333f}},
           {"plain", kWords, "WWWWWWWWW", 4, 16, "...", {4.8f, 16}},
           // Words that happen to be made of the characters of figures are words all the same.
           {"plain", kWords, "MMMMMM", 40, 16, "MMMM...", {36.8f, 16}},
           {"plain", kWords, "111111", 40, 16, "1111...", {36.8f, 16}},
           // A cut figure would read as another figure, whatever its characters.
           {"plain", kFigure, "1,111,111", 40, 16, "1,111,111", {40, 10.811f}},
           {"plain", kFigure, "WWWWWW", 40, 16, "WWWWWW", {40, 13.333f}},
       }) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.fit));
    auto& label = scene().add<BitmapLabel>(fmt::format("res/p/{}.fnt", c.font));
    label.setSmallestLine(c.smallestLine);
    label.setFitWidth(c.fit);
    label.setWords(c.words);
    label.setText(c.text);
    // Cutting affects what is shown, while text() still returns the whole string.
    EXPECT_EQ(label.text(), c.text);
    EXPECT_EQ(label.shownText(), c.shown);
    EXPECT_NEAR(label.size().width, c.size.width, .01);
    EXPECT_NEAR(label.size().height, c.size.height, .01);
  }
}

TEST_F(Drawing, AFiniteEmitterRemovesItselfAndAHiddenOneRests) {
  paint("p/red.png", kRed, kRed);
  const auto effect = [](int duration) {
    return fmt::format(
        "<plist><dict><key>picture</key><string>p/red.png</string><key>count</key><integer>10</integer>"
        "<key>life</key><array><real>0.5</real></array><key>duration</key><real>{}</real></dict></plist>",
        duration);
  };
  assets.folder.write("p/burst.plist", effect(1));
  assets.folder.write("p/endless.plist", effect(-1));
  // A handle, because the emitter deletes itself during the test: it turns false then, where a
  // reference would dangle.
  const Handle burst = scene().add<ParticleEmitter>("p/burst.plist");
  burst->removeWhenFinished();
  auto& endless = scene().add<ParticleEmitter>("p/endless.plist");

  // 70 frames are 1.17 s: emission has ended at 1 s, but the last particles live until about 1.5
  // s. After 100 frames they are gone, and the emitter with them.
  frames(70);
  EXPECT_TRUE(burst);
  frames(30);
  EXPECT_FALSE(burst);
  EXPECT_GE(endless.particleCount(), 9u);
  scene().hide();
  frames(1);
  EXPECT_EQ(endless.particleCount(), 0u);
}

TEST_F(Drawing, ParticlesThatLiveNextToNoTimeComeAtAFiniteRate) {
  assets.folder.write("p/brief.plist",
                      "<plist><dict><key>count</key><integer>10</integer>"
                      "<key>life</key><array><real>1e-40</real></array></dict></plist>");
  // Ten particles per 1e-40 s would be a rate of 1e41, more than a float can hold, and infinity
  // times a frame of 0 s is not a number. No time must give no particles, and an ordinary frame
  // the full ten.
  auto& emitter = scene().add<ParticleEmitter>("p/brief.plist");
  frames(1, 0);
  EXPECT_EQ(emitter.particleCount(), 0u);
  frames(1);
  EXPECT_EQ(emitter.particleCount(), 10u);
}

TEST_F(Drawing, PicturesThatOnlyTheSceneBeforeHeldAreLetGoBeforeTheNextIsDrawn) {
  paint("p/old.png", kRed, kRed);
  paint("p/kept.png", kGreen, kGreen);
  sprite("p/old.png", {0, 0, 2, 2});
  sprite("p/kept.png", {0, 0, 2, 2});
  render();
  // Weak pointers watch the pictures without keeping them alive.
  const std::weak_ptr<const Picture> old = stage.assets().picture("p/old.png");
  const std::weak_ptr<const Picture> kept = stage.assets().picture("p/kept.png");

  auto next = std::make_unique<Node>(stage);
  // Added before the scenes change, so that the kept picture has a new holder by the time the old
  // scene goes.
  next->add<Sprite>("p/kept.png");
  stage.runScene(std::move(next));
  frames(1);
  EXPECT_TRUE(old.expired());
  EXPECT_FALSE(kept.expired());
}

/// With decoders, as in the window.
class DecodingAhead : public testing::Test {
protected:
  DecodingAhead() {
    for (const char* name : {"p/a.png", "p/b.png"}) {
      std::filesystem::create_directories((assets.folder / name).parent_path());
      EXPECT_TRUE(platform::savePng(platform::Image({64, 64}, kRed), assets.folder / name));
    }
  }

  // Needs a running scene, so each test calls runScene first.
  Node& scene() { return *stage.runningScene(); }
  std::size_t quadsDrawn() {
    const DrawList& frame = stage.draw();
    renderer.draw(frame);
    std::size_t vertices = 0;
    for (const auto& batch : frame.batches) vertices += batch.vertices.size();
    return vertices / 4;
  }

  // The order matters: the stage refers to the renderer and the assets, so it is built after them
  // and destroyed before them.
  ScratchAssets assets;
  platform::OffscreenRenderer renderer{960, 540, platform::Decoding::InBackground};
  Stage stage{renderer, assets};
};

TEST_F(DecodingAhead, AViewDecodesWhatOneMoreTurnWouldShowAndNothingFurther) {
  stage.runScene(std::make_unique<Node>(stage));
  auto& view = scene().add<PageView>();
  view.setSize({200, 100});
  view.setClipping(true);
  view.setPosition({100, 100});
  constexpr int kPages = 4;
  for (int page = 0; page < kPages; ++page) {
    const auto name = fmt::format("p/page{}.png", page);
    EXPECT_TRUE(platform::savePng(platform::Image({64, 64}, kRed), assets.folder / name));
    view.addItem().add<Sprite>(name).setPosition({100, 50});
  }
  const auto decoded = [&] {
    std::vector<bool> pages;
    for (int page = 0; page < kPages; ++page) {
      const auto texture = stage.assets().picture(fmt::format("p/page{}.png", page))->texture;
      // Asking for a picture does not start its decoding, or this check would itself turn the
      // later pages true.
      pages.push_back(dynamic_cast<const platform::AtlasTexture&>(*texture).isDecoded());
    }
    return pages;
  };
  const auto drawFor = [&](double seconds) {
    for (double passed = 0; passed < seconds; passed += 0.02) {
      stage.step(0.02);
      quadsDrawn();
      // The stage's time is simulated, but the decoders need real time to finish.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };

  drawFor(0.5);
  // Page 0 is in view and page 1 is one turn away. After the turn to page 1, page 2 comes within
  // reach and page 3 still does not.
  EXPECT_THAT(decoded(), testing::ElementsAre(true, true, false, false));
  view.scrollToPage(1);
  drawFor(1);
  EXPECT_THAT(decoded(), testing::ElementsAre(true, true, true, false));
}

TEST_F(DecodingAhead, ABoxThatFadesInWaitsForItsPicturesAllTheSame) {
  stage.runScene(std::make_unique<Node>(stage));
  scene().add<Sprite>("p/a.png");
  EXPECT_EQ(quadsDrawn(), 1u);

  Node& box = scene().add();
  box.setOpacity(0);
  box.setCascade(true);
  const auto& picture = box.add<Sprite>("p/b.png");
  quadsDrawn();
  // Held in a shared pointer for the whole test, since the reference below points into it.
  const auto texture = stage.assets().picture("p/b.png")->texture;
  const auto& pending = dynamic_cast<const platform::AtlasTexture&>(*texture);
  // Gives up after 600 rounds of 5 ms, about 3 s, so a picture that never arrives fails the test
  // and does not hang it.
  for (int frame = 0; frame < 600 && !pending.isPlaced(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    quadsDrawn();
  }
  // Placed while wholly clear, so that it shows at once when the box grows opaque.
  EXPECT_TRUE(pending.isPlaced());
  EXPECT_TRUE(picture.isVisible());
  box.setOpacity(255);
  EXPECT_EQ(quadsDrawn(), 2u);
}

TEST_F(DecodingAhead, ABoxWaitsUnseenForItsPicturesButANewScreenIsDrawnAtOnce) {
  stage.runScene(std::make_unique<Node>(stage));
  scene().add<Sprite>("p/a.png");
  EXPECT_EQ(quadsDrawn(), 1u);

  Node& box = scene().add();
  box.add<Sprite>("p/b.png");
  box.add<Sprite>("p/a.png");
  // The box's second picture has been drawn before, yet the box is held back as a whole while its
  // first is pending.
  EXPECT_EQ(quadsDrawn(), 1u);
  std::size_t drawn = 1;
  for (int frame = 0; frame < 600 && drawn == 1; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    drawn = quadsDrawn();
  }
  // The loop ends at the first change, so a count of 2 would mean that the box had appeared half
  // filled.
  EXPECT_EQ(drawn, 3u);

  // Once it has been seen, it is never held back again.
  box.hide();
  EXPECT_EQ(quadsDrawn(), 1u);
  box.show();
  EXPECT_EQ(quadsDrawn(), 3u);
}

}  // namespace
}  // namespace engine
