#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include <gmock/gmock.h>
#include <jpeglib.h>

#include "platform/ScratchFolder.h"
#include "platform/system/Owned.h"
#include "platform/video/Atlas.h"
#include "platform/video/AtlasTexture.h"
#include "platform/video/Canvas.h"
#include "platform/video/OffscreenRenderer.h"
#include "platform/video/Page.h"
#include "platform/video/Pieces.h"

namespace platform {
namespace {

using engine::Color;
using engine::DrawList;
using engine::Rect;

constexpr Rect kScreen = Rect::of(engine::kDesignSize);
constexpr Color kBlack{0, 0, 0};
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr const char* kFont = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

/// Of a texture that is in one piece, or of plain colour.
DrawList::Batch quad(engine::Texture* texture, Rect r, Color color = {}) {
  const engine::Patch patch = texture ? texture->patches().front() : engine::Patch{};
  const Rect& uv = patch.inPage;
  return {patch.page,
          {{{r.x, r.y}, color, {uv.x, uv.top()}},
           {{r.right(), r.y}, color, {uv.right(), uv.top()}},
           {{r.right(), r.top()}, color, {uv.right(), uv.y}},
           {{r.x, r.top()}, color, {uv.x, uv.y}}},
          {0, 1, 2, 0, 2, 3}};
}

/// Of a texture in any number of patches, each as a batch of its own.
std::vector<DrawList::Batch> quads(engine::Texture& texture, Rect r) {
  std::vector<DrawList::Batch> batches;
  for (const engine::Patch& patch : texture.patches()) {
    const Rect& part = patch.inTexture;
    const Rect& uv = patch.inPage;
    const Rect place{r.x + part.x * r.width, r.y + (1 - part.top()) * r.height, part.width * r.width,
                     part.height * r.height};
    batches.push_back({patch.page,
                       {{{place.x, place.y}, {}, {uv.x, uv.top()}},
                        {{place.right(), place.y}, {}, {uv.right(), uv.top()}},
                        {{place.right(), place.top()}, {}, {uv.right(), uv.y}},
                        {{place.x, place.top()}, {}, {uv.x, uv.y}}},
                       {0, 1, 2, 0, 2, 3},
                       patch.opaque});
  }
  return batches;
}

testing::AssertionResult near(Color actual, Color wanted) {
  constexpr int kTolerance = 3;
  if (std::max({std::abs(actual.r - wanted.r), std::abs(actual.g - wanted.g),
                std::abs(actual.b - wanted.b)}) <= kTolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << fmt::format("the pixel is {} {} {}", actual.r, actual.g, actual.b);
}

void saveJpeg(Image image, const std::filesystem::path& path) {
  const Owned<std::FILE, std::fclose> file(std::fopen(path.c_str(), "wb"));
  jpeg_error_mgr errors;
  jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
  jpeg_create_compress(&jpeg);
  jpeg_stdio_dest(&jpeg, file.get());
  jpeg.image_width = image.size.width;
  jpeg.image_height = image.size.height;
  jpeg.input_components = 4;
  jpeg.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&jpeg);
  jpeg_start_compress(&jpeg, TRUE);
  for (int y = 0; y < image.size.height; ++y) {
    auto* row = reinterpret_cast<JSAMPROW>(&image.at(0, y));
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
}

/// What the kernel counts as resident of the mappings of the graphics driver's own libraries.
std::size_t residentOfTheDriversLibraries() {
  std::ifstream smaps("/proc/self/smaps");
  std::size_t kilobytes = 0;
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &start, &end) == 2) {
      inside = line.ends_with("_dri.so") || line.find("/libLLVM") != std::string::npos;
    } else if (inside && line.starts_with("Rss:")) {
      kilobytes += std::stoul(line.substr(4));
    }
  }
  return kilobytes << 10;
}

class RendererTest : public testing::Test {
protected:
  std::filesystem::path png(const Image& image) {
    auto file = folder / fmt::format("{}.png", ++files);
    EXPECT_TRUE(savePng(image, file));
    return file;
  }
  Image drawn(std::vector<DrawList::Batch> batches) {
    renderer.draw({std::move(batches)});
    return renderer.readPixels();
  }

  ScratchFolder folder;
  int files = 0;
  OffscreenRenderer renderer{96, 108};
};

TEST_F(RendererTest, BlendsPremultipliedColoursAndAddsThoseWithoutAlpha) {
  const struct {
    const char* what;
    std::optional<Color> picture;
    Color vertex;
    Color result;
  } cases[] = {
      {"opaque", Color{200, 100, 0}, {}, {200, 100, 0}},
      {"tinted", Color{200, 100, 0}, {128, 255, 255}, {100, 100, 0}},
      {"half clear picture", Color{200, 100, 0, 128}, {}, {120, 70, 50}},
      {"clear picture", Color{255, 255, 255, 0}, {}, {40, 40, 100}},
      {"faded opaque picture", Color{200, 100, 0}, {128, 128, 128, 128}, {120, 70, 50}},
      {"added", Color{250, 100, 0}, {255, 255, 255, 0}, {255, 140, 100}},
      {"added, half clear and faded", Color{200, 100, 0, 128}, {128, 128, 128, 0}, {90, 65, 100}},
      {"dimming layer", std::nullopt, {0, 0, 0, 128}, {20, 20, 50}},
  };
  for (const auto& c : cases) {
    const auto texture = c.picture ? renderer.loadTexture(png(Image({4, 4}, *c.picture))) : nullptr;
    const Image frame =
        drawn({quad(nullptr, kScreen, {40, 40, 100}), quad(texture.get(), kScreen, c.vertex)});
    EXPECT_TRUE(near(frame.at(50, 30), c.result)) << c.what;
  }
}

TEST_F(RendererTest, StretchesTheDesignSpaceUprightAndFiltersWithoutFringes) {
  Image picture({1, 2}, kRed);
  picture.at(0, 1) = {0, 255, 0, 0};
  const auto texture = renderer.loadTexture(png(picture));
  const Image frame =
      drawn({quad(texture.get(), {0, 0, 480, 540}), quad(nullptr, {480, 0, 480, 270}, kGreen)});
  EXPECT_TRUE(near(frame.at(47, 0), kRed));
  EXPECT_TRUE(near(frame.at(47, 54), {125, 0, 0}));
  EXPECT_TRUE(near(frame.at(48, 53), kBlack));
  EXPECT_TRUE(near(frame.at(48, 54), kGreen));
}

TEST_F(RendererTest, LoadsJpegAndRefusesWhatIsNoSanePicture) {
  saveJpeg(Image({24, 16}, {200, 100, 50}), folder / "photo.jpg");
  const auto photo = renderer.loadTexture(folder / "photo.jpg");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->pixelSize(), (engine::Size{24, 16}));
  EXPECT_TRUE(near(drawn({quad(photo.get(), kScreen)}).at(9, 9), {200, 100, 50}));

  for (const auto& file :
       {folder / "missing.png", folder.path(), folder.write("empty.png", ""),
        folder.write("bad.jpg", "\xFF\xD8\xFFnonsense"), png(Image({kMaxImageSide + 1, 1}))}) {
    EXPECT_FALSE(renderer.loadTexture(file)) << file;
  }

  const std::string whole = *readFile(png(Image({64, 64}, kRed)));
  const auto cutOff = renderer.loadTexture(folder.write("cut.png", whole.substr(0, whole.size() - 40)));
  ASSERT_TRUE(cutOff);
  EXPECT_TRUE(cutOff->patches().empty());

  // What waits for its pictures must not wait for ever for a damaged one.
  OffscreenRenderer decoding(8, 8, Decoding::InBackground);
  const auto damaged = decoding.loadTexture(folder / "cut.png");
  ASSERT_TRUE(damaged);
  bool ready = damaged->isReady();
  for (int tries = 0; tries < 400 && !ready; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ready = damaged->isReady();
  }
  EXPECT_TRUE(ready);
  EXPECT_TRUE(damaged->patches().empty());
}

TEST_F(RendererTest, PicturesAboutToBeShownAreUploadedAFewAtEachFrame) {
  OffscreenRenderer decoding(8, 8, Decoding::InBackground);
  // Each takes a little more than what one frame uploads ahead.
  const auto large = [&](Color color) { return decoding.loadTexture(png(Image({1100, 1000}, color))); };
  const std::vector pictures{large(kRed), large(Color{0, 0, 255})};
  const auto decoded = [&] {
    return std::ranges::count_if(pictures, [](const auto& picture) { return picture->isReady(); });
  };
  for (int tries = 0; tries < 400 && decoded() == 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Once both are decoded, one is uploaded in this frame and the other in the next.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(decoded(), 1);
  decoding.draw({});
  EXPECT_EQ(decoded(), 2);
}

// Making a texture costs the driver far more than filling one: a shared page most of all, then a page of a
// picture's own. A picture that needs one waits for a frame with room for it, or for a frame of its own.
TEST_F(RendererTest, PicturesThatNeedNewTexturesAreUploadedInFramesWithRoomForThem) {
  OffscreenRenderer decoding(8, 8, Decoding::InBackground);
  const auto load = [&](ImageSize size) { return decoding.loadTexture(png(Image(size, kRed))); };
  const std::vector pictures{load({100, 100}), load({100, 100}), load({100, 100}), load({1100, 800})};
  const auto isDecoded = [](const auto& picture) {
    return dynamic_cast<const AtlasTexture&>(*picture).isDecoded();
  };
  for (const auto& picture : pictures) EXPECT_FALSE(picture->isReady());
  for (int tries = 0; tries < 400 && !std::ranges::all_of(pictures, isDecoded); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Before any frame, the first opens a shared page, which takes the whole of a frame's allowance.
  EXPECT_TRUE(pictures[0]->isReady());
  EXPECT_FALSE(pictures[1]->isReady());
  decoding.draw({});
  // The next fits on that page at little cost; the wide one, with a page of its own, waits for the next
  // frame.
  EXPECT_TRUE(pictures[1]->isReady());
  EXPECT_FALSE(pictures[3]->isReady());
  EXPECT_TRUE(pictures[2]->isReady());
  decoding.draw({});
  EXPECT_TRUE(pictures[3]->isReady());
}

// Pages to share are opened with the first frame, and outlast the pieces on them.
TEST(Atlas, OpensItsSharedPagesAtOnceAndKeepsThem) {
  startVideo("offscreen");
  const Canvas canvas("", {8, 8}, SDL_WINDOW_SHOWN, false);
  int made = 0;
  Atlas atlas(
      [&] {
        ++made;
        return canvas.renderer();
      },
      [] { return false; });
  atlas.openSharedPages();
  EXPECT_EQ(made, 3);
  // Eight of these fill a page.
  const Piece piece = cutIntoPieces(Image({1000, 510}, kRed)).front();
  for (int round = 0; round < 2; ++round) {
    std::vector<Atlas::Lease> leases;
    for (int k = 0; k < 24; ++k) leases.push_back(atlas.place(piece).lease);
    EXPECT_EQ(std::set(leases.begin(), leases.end()).size(), 3u);
  }
  EXPECT_EQ(made, 3);
}

TEST_F(RendererTest, DecodersWorkOnlyALittleAheadOfWhatIsPlaced) {
  OffscreenRenderer decoding(8, 8, Decoding::InBackground);
  // Two of these are as much as the decoders may have done ahead.
  std::vector<std::shared_ptr<engine::Texture>> pictures;
  for (int k = 0; k < 6; ++k) pictures.push_back(decoding.loadTexture(png(Image({1100, 1000}, kRed))));
  const auto count = [&] {
    return std::ranges::count_if(pictures, [](const auto& picture) {
      return dynamic_cast<const AtlasTexture&>(*picture).isDecoded();
    });
  };
  // How many are decoded once the decoders have done as many as they may and then had time for more. Under a
  // loaded machine decoding takes its time, so the wait is for the count and not for a time.
  const auto decodedAfterReaching = [&](std::ptrdiff_t expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (count() < expected && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return count();
  };
  for (const auto& picture : pictures) EXPECT_FALSE(picture->isReady());
  EXPECT_EQ(decodedAfterReaching(2), 2);
  // Each that is placed lets the decoders go on.
  pictures.front()->patches();
  EXPECT_EQ(decodedAfterReaching(3), 3);
  // What is decoded and still not drawn after a frame, such as a picture that is clear for now, holds them
  // back no longer.
  decoding.draw({});
  EXPECT_EQ(decodedAfterReaching(5), 5);
}

// A picture that may share a page is decoded with a margin for its border: kept whole, it becomes its piece
// where it lies; mostly clear, its stretches are cut from within the margin. Either way the pieces are those
// of the picture decoded as it is.
TEST_F(RendererTest, PicturesThatMayShareAPageAreDecodedStraightIntoTheirPieces) {
  Image small({5, 3}, kRed);
  small.at(0, 0) = kGreen;
  small.at(4, 2) = {0, 0, 255, 128};
  Image inked({400, 400}, kRed);
  inked.at(399, 399) = {0, 0, 255, 128};
  Image mostlyClear({400, 400}, {0, 0, 0, 0});
  for (int y = 10; y < 40; ++y) {
    for (int x = 5; x < 60; ++x) mostlyClear.at(x, y) = kGreen;
  }
  mostlyClear.at(399, 300) = {0, 0, 255, 128};
  const struct {
    Image picture;
    std::size_t pieces;
  } cases[] = {{small, 1}, {inked, 1}, {mostlyClear, 2}};
  for (auto [picture, expected] : cases) {
    picture.premultiply();
    const auto file = png(picture);
    std::filesystem::path jpeg = folder / "photo.jpg";
    saveJpeg(picture, jpeg);
    // A photograph has no clear pixels to cut away.
    for (const auto& source : expected == 1 ? std::vector{file, jpeg} : std::vector{file}) {
      const int margin = marginFor(picture.size);
      ASSERT_EQ(margin, 1);
      const auto withMargin = cutIntoPieces(decodeImage(source, margin).value(), margin);
      const auto copied = cutIntoPieces(decodeImage(source).value());
      ASSERT_EQ(withMargin.size(), expected) << source;
      ASSERT_EQ(copied.size(), expected);
      for (std::size_t i = 0; i < expected; ++i) {
        EXPECT_EQ(withMargin[i].border, copied[i].border);
        EXPECT_EQ(withMargin[i].place, copied[i].place);
        EXPECT_EQ(withMargin[i].image.pixels, copied[i].image.pixels) << source << " piece " << i;
      }
    }
  }
  // One with a page of its own has no border.
  EXPECT_EQ(marginFor({1600, 900}), 0);
}

// Cut as its rows come, a picture gives the pieces of the whole picture decoded and cut: mostly clear, its
// stretches; otherwise itself, gathered whole early or late, its clear pixels black however the file colours
// them.
TEST_F(RendererTest, APictureCutAsItsRowsComeGivesThePiecesOfTheWholePicture) {
  const auto clear = [](ImageSize size) { return Image(size, {200, 40, 10, 0}); };
  const auto ink = [](Image& picture, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        picture.at(x, y) = {30, 200, 90, static_cast<std::uint8_t>(x * y % 255 + 1)};
      }
    }
  };
  Image frame = clear({700, 431});
  ink(frame, 0, 0, 700, 20);
  ink(frame, 0, 411, 700, 431);
  ink(frame, 0, 0, 20, 431);
  ink(frame, 680, 0, 700, 431);
  // Dense at the top, which only the end shows to be mostly clear.
  Image titled = clear({500, 500});
  ink(titled, 0, 0, 500, 200);
  // Clear at the top, which only the end shows to be mostly ink.
  Image heavy = clear({500, 500});
  ink(heavy, 0, 180, 500, 500);
  Image wide = clear({1400, 700});
  ink(wide, 100, 300, 180, 330);
  const struct {
    Image picture;
    std::size_t pieces;
  } cases[] = {{frame, 12}, {titled, 4},           {heavy, 1}, {Image({420, 400}, kRed), 1},
               {wide, 2},   {clear({400, 400}), 0}};
  for (const auto& [picture, count] : cases) {
    ASSERT_TRUE(cutsAsDecoded(picture.size));
    const auto file = png(picture);
    const int margin = marginFor(picture.size);
    Image whole = decodeImage(file, margin).value();
    whole.premultiply();
    const auto expected = cutIntoPieces(std::move(whole), margin);
    RowCutter cutter(picture.size, margin);
    ASSERT_TRUE(decodeRows(file, picture.size, [&cutter](std::span<Color> row) { cutter.add(row); }));
    const auto pieces = std::move(cutter).finish();
    ASSERT_EQ(expected.size(), count) << picture.size.width << " by " << picture.size.height;
    ASSERT_EQ(pieces.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_EQ(pieces[i].place, expected[i].place) << i;
      EXPECT_EQ(pieces[i].border, expected[i].border);
      EXPECT_EQ(pieces[i].opaque, expected[i].opaque);
      EXPECT_EQ(pieces[i].image.pixels, expected[i].image.pixels) << picture.size.width << " piece " << i;
    }
  }
  EXPECT_FALSE(cutsAsDecoded({300, 300}));
  EXPECT_FALSE(decodeRows(png(frame), {700, 432}, [](std::span<Color>) {}));

  // A photograph is left to be decoded whole, without a word from the PNG decoder.
  const auto photograph = folder / "cut.jpg";
  saveJpeg(Image({400, 400}, kRed), photograph);
  int rows = 0;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(decodeRows(photograph, {400, 400}, [&rows](std::span<Color>) { ++rows; }));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(rows, 0);
}

// What filtering reads of a large picture's opaque middle is opaque, and the rest of the picture is kept in
// patches around it, each pixel in one of them.
TEST_F(RendererTest, ALargePicturesOpaqueMiddleIsAPatchOfItsOwn) {
  // Kept whole, as its width would not come to whole pixels on this screen.
  Image panel({1101, 300}, kGreen);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30 - y; ++x) panel.at(x, y) = panel.at(1100 - x, 299 - y) = {0, 0, 0, 0};
  }
  panel.at(720, 140).a = 254;
  const Rect middle = cutIntoPieces(panel).front().opaque;
  ASSERT_FALSE(middle.empty());
  EXPECT_GT(middle.width * middle.height, 0.6f * 1101 * 300);
  for (auto y = static_cast<int>(middle.y) - 1; y <= static_cast<int>(middle.top()); ++y) {
    for (auto x = static_cast<int>(middle.x) - 1; x <= static_cast<int>(middle.right()); ++x) {
      ASSERT_EQ(panel.at(x, y).a, 255) << x << ", " << y;
    }
  }
  // Too small, on a page shared with others, or not opaque in its middle.
  EXPECT_TRUE(cutIntoPieces(Image({1100, 120}, kGreen)).front().opaque.empty());
  EXPECT_TRUE(cutIntoPieces(Image({500, 300}, kGreen)).front().opaque.empty());
  panel.at(550, 150).a = 0;
  EXPECT_TRUE(cutIntoPieces(panel).front().opaque.empty());
  panel.at(550, 150).a = 255;

  const auto texture = renderer.loadTexture(png(panel));
  const auto patches = texture->patches();
  EXPECT_EQ(std::ranges::count_if(patches, &engine::Patch::opaque), 1);
  float covered = 0;
  for (const auto& patch : patches) {
    covered += patch.inTexture.width * patch.inTexture.height;
    for (const auto& other : patches) {
      EXPECT_TRUE(&other == &patch || !patch.inTexture.overlaps(other.inTexture));
    }
  }
  EXPECT_NEAR(covered, 1, 1e-4);
}

TEST_F(RendererTest, OnFullPagesALargePictureHasAPageOfItsOwnAndNoFurtherPageIsShared) {
  // Eight fill a shared page to its last cell, and all stay in use.
  std::vector<std::shared_ptr<engine::Texture>> held;
  std::set<const engine::Page*> shared;
  for (int k = 0; k < 24; ++k) {
    held.push_back(renderer.loadTexture(png(Image({1000, 510}, kRed))));
    shared.insert(held.back()->patches().front().page);
  }
  ASSERT_EQ(shared.size(), 3u);
  const auto large = renderer.loadTexture(png(Image({300, 300}, kGreen)));
  const auto* own = static_cast<const Page*>(large->patches().front().page);
  EXPECT_EQ(own->size().width, 302);
  EXPECT_THAT(drawn({quad(large.get(), kScreen)}).pixels, testing::Each(kGreen));
  // A small one still opens a shared page.
  const auto small = renderer.loadTexture(png(Image({20, 20}, kGreen)));
  EXPECT_FALSE(shared.contains(small->patches().front().page));
  EXPECT_EQ(static_cast<const Page*>(small->patches().front().page)->size().width, 2048);
}

// A background twice as large as the design fills the screen. Held at the screen's size, where that is
// smaller, it shows the same pixels as the whole picture, which the driver's filter would sample at each
// pixel's centre, and takes a quarter of the memory on a screen of the design's size.
TEST_F(RendererTest, BackgroundsAreHeldAtTheScreensSizeAndShowTheSame) {
  constexpr ImageSize kBackground{1920, 1080};
  std::mt19937 noise(7);
  Image background(kBackground);
  for (Color& pixel : background.pixels) {
    const auto level = [&noise] { return static_cast<std::uint8_t>(noise()); };
    pixel = {level(), level(), level()};
  }
  const auto file = png(background);
  const auto photograph = folder / "background.jpg";
  saveJpeg(background, photograph);
  const auto pageOf = [](engine::Texture& texture) {
    return static_cast<const Page*>(texture.patches().front().page)->size();
  };

  // The whole picture as the driver shows it at a smaller size: over part of a screen as large as itself. A
  // photograph at half its size is made as it is decoded.
  OffscreenRenderer large(kBackground.width, kBackground.height);
  for (const auto& [picture, size] :
       {std::pair{file, ImageSize{960, 540}}, std::pair{file, ImageSize{1600, 900}},
        std::pair{photograph, ImageSize{960, 540}}}) {
    const auto whole = large.loadTexture(picture);
    EXPECT_EQ(pageOf(*whole), kBackground);
    OffscreenRenderer screen(size.width, size.height);
    const auto held = screen.loadTexture(picture);
    EXPECT_EQ(pageOf(*held), size);
    screen.draw({{quad(held.get(), kScreen)}});
    const Image shown = screen.readPixels();
    const auto [width, height] =
        engine::Size{static_cast<float>(size.width), static_cast<float>(size.height)};
    large.draw({{quad(whole.get(), {0, 540 - height / 2, width / 2, height / 2})}});
    const Image wanted = large.readPixels();
    int differ = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) differ += shown.at(x, y) != wanted.at(x, y);
    }
    EXPECT_EQ(differ, 0) << picture << " at " << size.width;

    // On a larger screen it is made again, whole.
    dynamic_cast<AtlasTexture&>(*held).showOn(kBackground);
    EXPECT_EQ(pageOf(*held), kBackground);
  }

  // Any other picture with a page of its own, such as a box's panel, at the size that the screen shows it
  // at, where that comes to whole pixels; drawn one to one, as a box at rest is, it shows the same. Those
  // that share pages, and those whose sides would not come to whole pixels, stay as they are.
  OffscreenRenderer screen(960, 540);
  Image panel({1800, 840});
  std::copy_n(background.pixels.begin(), panel.pixels.size(), panel.pixels.begin());
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40 - y; ++x) panel.at(x, y) = panel.at(1799 - x, 839 - y) = {0, 0, 0, 0};
  }
  const auto panelFile = png(panel);
  const auto heldPanel = screen.loadTexture(panelFile);
  EXPECT_EQ(pageOf(*heldPanel), (ImageSize{900, 420}));
  const auto drawnOver = [](OffscreenRenderer& on, engine::Texture& texture, const Rect& place) {
    auto batches = quads(texture, place);
    batches.insert(batches.begin(), quad(nullptr, kScreen, {40, 40, 100}));
    on.draw({std::move(batches)});
    return on.readPixels();
  };
  const Image shownPanel = drawnOver(screen, *heldPanel, {30, 60, 900, 420});
  const auto wholePanel = large.loadTexture(panelFile);
  EXPECT_EQ(pageOf(*wholePanel), panel.size);
  const Image wantedPanel = drawnOver(large, *wholePanel, {15, 300, 450, 210});
  int panelDiffers = 0;
  for (int y = 0; y < 540; ++y) {
    for (int x = 0; x < 960; ++x) panelDiffers += shownPanel.at(x, y) != wantedPanel.at(x, y);
  }
  EXPECT_EQ(panelDiffers, 0);
  EXPECT_EQ(pageOf(*screen.loadTexture(png(Image({1000, 500})))), Page::kSharedSize);
  EXPECT_EQ(pageOf(*screen.loadTexture(png(Image({1801, 840})))), (ImageSize{1801, 840}));
  Image seeThrough = background;
  seeThrough.at(5, 5).a = 0;
  EXPECT_EQ(pageOf(*screen.loadTexture(png(seeThrough))), (ImageSize{960, 540}));

  // A canvas whose size is learnt only when it is made, as a window's in full screen: what was loaded before
  // is made again for it after the first frame.
  class Unforeseen final : public SdlRenderer {
  public:
    Unforeseen() : SdlRenderer(Decoding::AtFirstDraw) {}

  private:
    std::unique_ptr<Canvas> makeCanvas() const override {
      startVideo("offscreen");
      return std::make_unique<Canvas>("", ImageSize{960, 540}, SDL_WINDOW_SHOWN, false);
    }
  } unforeseen;
  const auto early = unforeseen.loadTexture(file);
  EXPECT_EQ(pageOf(*early), kBackground);
  unforeseen.draw({{quad(early.get(), kScreen)}});
  EXPECT_EQ(pageOf(*early), (ImageSize{960, 540}));
}

// Decoded two rows at a time, a picture held at half its size is never whole in memory, and comes out as the
// whole picture premultiplied and resampled would.
TEST_F(RendererTest, APictureHeldAtHalfItsSizeIsDecodedTwoRowsAtATime) {
  std::mt19937 noise(11);
  Image picture({64, 36});
  for (Color& pixel : picture.pixels) {
    const auto level = [&noise] { return static_cast<std::uint8_t>(noise()); };
    pixel = {level(), level(), level(), level()};
  }
  const auto file = png(picture);
  Image whole = decodeImage(file).value();
  whole.premultiply();
  const auto halved = decodeHalved(file, picture.size);
  ASSERT_TRUE(halved.has_value());
  EXPECT_EQ(halved->pixels, resampled(whole, {32, 18}).pixels);
  EXPECT_FALSE(decodeHalved(file, {66, 36}).has_value());
}

TEST_F(RendererTest, PicturesSharePagesWithoutTouchingAndLeaveTheirRoomToOthers) {
  const auto lettering = [this] { return renderer.renderText({kFont, 200, "MMMM"}); };
  std::vector<std::shared_ptr<engine::Texture>> textures;
  const auto colorOf = [](std::size_t k) { return Color{static_cast<std::uint8_t>(k * 20), 90, 0}; };
  for (int k = 0; k < 12; ++k) {
    textures.push_back(renderer.loadTexture(png(Image({30 + k % 3, 30 + 16 * k}, colorOf(textures.size())))));
    textures.back()->patches();
  }
  // Together these would fill several pages, but each is gone before the next comes.
  for (int k = 0; k < 60; ++k)
    EXPECT_EQ(lettering()->patches().front().page, textures[0]->patches().front().page);

  for (std::size_t k = 0; k < textures.size(); ++k) {
    EXPECT_THAT(drawn({quad(textures[k].get(), kScreen)}).pixels, testing::Each(colorOf(k))) << k;
  }

  // One wider than half a page has a page of its own.
  const auto wide = [this] { return renderer.loadTexture(png(Image({1100, 40}, kRed))); };
  const auto first = wide();
  const auto second = wide();
  EXPECT_NE(first->patches().front().page, second->patches().front().page);
  EXPECT_THAT(drawn({quad(second.get(), kScreen)}).pixels, testing::Each(kRed));
}

TEST_F(RendererTest, KeepsWhatWasLetGoUntilItsRoomIsNeededOrItsFileChanges) {
  // Two to a page.
  const Image red({1022, 1100}, kRed);
  const auto shown = [this](const std::filesystem::path& file) {
    return drawn({quad(renderer.loadTexture(file).get(), kScreen)}).at(4, 4);
  };
  const auto repaint = [](const std::filesystem::path& file, std::chrono::seconds later) {
    const auto written = std::filesystem::last_write_time(file);
    ASSERT_TRUE(savePng(Image({2, 2}, kGreen), file));
    std::filesystem::last_write_time(file, written + later);
  };
  const auto held = renderer.loadTexture(png(red));
  EXPECT_EQ(held.use_count(), 1);
  held->patches();
  const std::array pictures{png(red), png(red), png(red), png(red), png(red), png(red)};
  for (const auto& file : pictures) renderer.loadTexture(file)->patches();
  for (const auto& file : pictures) repaint(file, {});

  EXPECT_EQ(shown(pictures.back()), kRed);
  EXPECT_EQ(shown(pictures.front()), kGreen);
  EXPECT_EQ(drawn({quad(held.get(), kScreen)}).at(4, 4), kRed);
  repaint(pictures.back(), std::chrono::seconds(1));
  EXPECT_EQ(shown(pictures.back()), kGreen);
}

TEST_F(RendererTest, WhatWasLetGoMakesRoomBeforeTheNextPicturesAreDecoded) {
  OffscreenRenderer decoding(8, 8, Decoding::InBackground);
  // Four such pictures are as much as the renderer keeps.
  const auto large = [&] { return png(Image({2048, 2048}, kRed)); };
  const std::array kept{large(), large(), large(), large()};
  for (const auto& file : kept) decoding.loadTexture(file)->patches();
  decoding.draw({});

  // The oldest is dropped as soon as the next picture is wanted, not once it has been decoded.
  const auto next = decoding.loadTexture(large());
  EXPECT_FALSE(next->isReady());
  EXPECT_FALSE(decoding.loadTexture(kept.front())->isReady());
  EXPECT_TRUE(decoding.loadTexture(kept.back())->isReady());
}

TEST_F(RendererTest, RenderersComeAndGoSideBySide) {
  const auto red = renderer.loadTexture(png(Image({2, 2}, kRed)));
  for (int round = 0; round < 2; ++round) {
    OffscreenRenderer other(8, 8);
    const auto green = other.loadTexture(png(Image({2, 2}, kGreen)));
    other.draw({{quad(green.get(), kScreen)}});
    EXPECT_TRUE(near(drawn({quad(red.get(), kScreen)}).at(4, 4), kRed));
    EXPECT_TRUE(near(other.readPixels().at(4, 4), kGreen));
  }
}

// Nothing of what the driver drew to build its programs before the first frame is left to see.
TEST_F(RendererTest, TheFirstFrameShowsNothingButItself) {
  renderer.draw({});
  EXPECT_THAT(renderer.readPixels().pixels, testing::Each(kBlack));
  EXPECT_TRUE(near(drawn({quad(nullptr, kScreen, kRed)}).at(4, 4), kRed));
}

// The pages of the driver's code are the system's cache of its files, shared with other programs: the
// renderer leaves them as the driver has them, after the first frame and after screens have let go of their
// pictures.
TEST_F(RendererTest, LeavesTheDriversCodeAsTheDriverHasIt) {
  renderer.readPixels();
  const std::size_t loaded = residentOfTheDriversLibraries();
  if (loaded == 0) GTEST_SKIP() << "the graphics driver has no libraries of its own here";
  renderer.draw({});
  for (int k = 0; k < 3; ++k) renderer.loadTexture(png(Image({2048, 2048}, kRed)))->patches();
  renderer.draw({});
  renderer.draw({});
  EXPECT_GT(residentOfTheDriversLibraries(), loaded / 2);
}

// Uploading a picture switches SDL's texturing off behind its back; the next frame must still draw textures
// rather than their vertices' colours.
TEST_F(RendererTest, PicturesUploadedBetweenFramesAreDrawnTextured) {
  const auto red = renderer.loadTexture(png(Image({2, 2}, kRed)));
  EXPECT_TRUE(near(drawn({quad(red.get(), kScreen)}).at(4, 4), kRed));
  const auto green = renderer.loadTexture(png(Image({2, 2}, kGreen)));
  green->patches();
  EXPECT_TRUE(near(drawn({quad(green.get(), kScreen)}).at(4, 4), kGreen));
}

TEST_F(RendererTest, APictureInTheRoomOfOneLetGoIsDrawnAnew) {
  const auto setAndDraw = [this](const char* text) {
    const auto lettering = renderer.renderText({kFont, 60, text});
    const engine::Patch patch = lettering->patches().front();
    return std::pair{patch, drawn({quad(lettering.get(), kScreen)})};
  };
  const auto [first, before] = setAndDraw("bd");
  const auto [second, inPart] = setAndDraw("db");
  // The same page, place and vertices: only the page's new pixels tell the frames apart.
  ASSERT_EQ(second.page, first.page);
  ASSERT_EQ(second.inPage, first.inPage);
  EXPECT_TRUE(inPart.pixels != before.pixels);
  renderer.setRedraw(Redraw::Whole);
  EXPECT_TRUE(inPart.pixels == setAndDraw("db").second.pixels);
}

TEST_F(RendererTest, AChangeIsDrawnAgainWithOnlyTheBatchesWhoseTrianglesReachIt) {
  const auto frame = [](Color middle) {
    // The corners' batch reaches round the change, but none of its triangles reaches into it.
    DrawList::Batch corners = quad(nullptr, {0, 0, 40, 40}, kGreen);
    const DrawList::Batch far = quad(nullptr, {kScreen.right() - 40, kScreen.top() - 40, 40, 40}, kGreen);
    for (const int index : far.indices) corners.indices.push_back(index + 4);
    corners.vertices.insert(corners.vertices.end(), far.vertices.begin(), far.vertices.end());
    return std::vector{corners, quad(nullptr, {400, 200, 100, 100}, middle)};
  };
  drawn(frame(kRed));
  const Image inPart = drawn(frame(kBlack));
  EXPECT_EQ(renderer.batchesDrawn(), 1u);
  renderer.setRedraw(Redraw::Whole);
  EXPECT_TRUE(inPart.pixels == drawn(frame(kBlack)).pixels);
  EXPECT_EQ(renderer.batchesDrawn(), 2u);
}

// Below the whole size a frame is drawn smaller and enlarged over the canvas; drawn where it changed it shows
// what it shows drawn whole, and back at the whole size it is drawn exactly as if never drawn smaller.
TEST_F(RendererTest, AFrameDrawnSmallerFillsTheCanvasAndTheWholeSizeComesBackAsItWas) {
  const auto frame = [](Color middle) {
    return std::vector{quad(nullptr, {0, 0, 480, 540}, kRed), quad(nullptr, {480, 0, 480, 540}, kGreen),
                       quad(nullptr, {420, 200, 100, 100}, middle)};
  };
  const Image whole = drawn(frame(kBlack));
  for (const double scale : {0.75, 0.5}) {
    renderer.drawAtScale(scale);
    const Image smaller = drawn(frame(kRed));
    EXPECT_EQ(renderer.drawnScale(), scale);
    EXPECT_TRUE(near(smaller.at(10, 100), kRed));
    EXPECT_TRUE(near(smaller.at(85, 10), kGreen));
    EXPECT_TRUE(near(smaller.at(47, 54), kRed)) << "the middle drawn over";
    const Image inPart = drawn(frame(kBlack));
    EXPECT_LT(renderer.redrawnShare(), 0.5);
    renderer.setRedraw(Redraw::Whole);
    EXPECT_TRUE(inPart.pixels == drawn(frame(kBlack)).pixels) << "at " << scale;
    renderer.setRedraw(Redraw::Changes);
  }
  renderer.drawAtScale(1);
  drawn(frame(kRed));
  EXPECT_EQ(renderer.drawnScale(), 1.0);
  EXPECT_TRUE(drawn(frame(kBlack)).pixels == whole.pixels);
}

TEST_F(RendererTest, SetsBreaksAndWrapsText) {
  const auto size = [&](std::string text, int wrap = 0) {
    return renderer.renderText({kFont, 40, std::move(text), wrap})->pixelSize();
  };
  const engine::Size line = size("lucky seven");
  EXPECT_LT(size("lucky\nseven").width, line.width * 0.6);
  EXPECT_NEAR(size("lucky\nseven").height, line.height * 2, 4);
  EXPECT_NEAR(size("lucky seven", 130).height, line.height * 2, 4);
  EXPECT_LE(size(std::string(100'000, 'W') + "\xFF").width, kMaxImageSide);
  EXPECT_LE(size("a" + std::string(100'000, '\n')).height, kMaxImageSide);
  EXPECT_FALSE(renderer.renderText({kFont, 40, ""}));
  EXPECT_FALSE(renderer.renderText({folder / "missing.ttf", 40, "text"}));

  const auto text = renderer.renderText({kFont, 40, "H"});
  const Image frame = drawn({quad(text.get(), kScreen)});
  EXPECT_THAT(frame.pixels, testing::IsSupersetOf({Color{}, kBlack}));
}

}  // namespace
}  // namespace platform
