/*
 * Bakes small recipe files in a folder and inspects what comes out: pages, property lists, JSON,
 * counts of work and lines of fault. Under the fixture's alias Baking, write() lays down a source,
 * bake() runs and returns its outcome, and baked() or bakedJson() reads an output back. Bakes
 * within one test share their sources and cache, so order matters: a later one is judged by what
 * the earlier ones left. The packer is tested apart, on bare boxes.
 */
#include <mutex>
#include <set>

#include <gmock/gmock.h>
#include <png.h>
#include <pugixml.hpp>

#include "bake/Packer.h"
#include "bake/Workshop.h"

namespace bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Baking = Workshop;

// libpng's simplified reading goes in a fixed order: the first call reads the header and fills in
// width and height, the format is chosen, and only then can the last call write into pixels sized
// to match. RGBA gives a pixel four bytes whatever the file stores, so index 3 is alpha.
Image decodePng(const std::string& bytes) {
  png_image png{.version = PNG_IMAGE_VERSION};
  png_image_begin_read_from_memory(&png, bytes.data(), bytes.size());
  png.format = PNG_FORMAT_RGBA;
  Image image(int(png.width), int(png.height));
  png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr);
  return image;
}

// Values that are not numbers come out as 0. A name that the sheet lacks gives an empty map, in
// which [] also reads 0 while at() throws, so a test that expects 0 must use at(). The name goes
// into the XPath between single quotes and so cannot hold one itself.
std::map<std::string, int> frameIn(const std::string& sheet, const std::string& name) {
  pugi::xml_document plist;
  plist.load_string(sheet.c_str());
  std::map<std::string, int> numbers;
  for (const auto& key :
       plist.select_nodes(("//key[.='" + name + "']/following-sibling::dict[1]/key").c_str())) {
    numbers[key.node().text().get()] = key.node().next_sibling().text().as_int();
  }
  return numbers;
}

TEST_F(Baking, FramesAreTrimmedAndExtruded) {
  write("art/a.yaml", R"(
defaults: {sheet: solt1/solt}
pictures:
  full.png: {size: [10, 6], red: 50}
  inset.png: {size: [20, 30], margin: 5}
  clear.png: {size: [4, 4], margin: 2}
)");
  ASSERT_THAT(bake().errors, IsEmpty());
  EXPECT_EQ(bakedJson("frames.json")["inset.png"], "gres/solt1/img/solt.plist");
  const std::string sheet = baked("gres/solt1/img/solt.plist");
  const Image page = decodePng(baked("gres/solt1/img/solt.0.png"));

  // Margin 5 leaves 10 by 20 opaque pixels at (5, 5) of the 20 by 30 picture. Trimming keeps one
  // clear pixel around them, so the frame starts at 5 - 1 = 4 and measures 12 by 22, while
  // fullHeight keeps the untrimmed 30.
  auto inset = frameIn(sheet, "inset.png");
  EXPECT_THAT(
      (std::vector{inset["left"], inset["top"], inset["width"], inset["height"], inset["fullHeight"]}),
      ElementsAre(4, 4, 12, 22, 30));
  EXPECT_EQ(page.at(inset["x"], inset["y"])[3], 0);
  EXPECT_EQ(page.at(inset["x"] + 1, inset["y"] + 1)[3], 255);
  auto full = frameIn(sheet, "full.png");
  // full.png is painted up to its edge. The pixels just outside two opposite corners of its 10 by
  // 6 frame must repeat its red, or smoothed drawing would blend in whatever lies beside it.
  EXPECT_EQ(page.at(full["x"] - 1, full["y"] - 1)[0], 50);
  EXPECT_EQ(page.at(full["x"] + 10, full["y"] + 6)[0], 50);
  // A margin of 2 on both sides of 4 pixels leaves nothing to show, yet the frame must still be
  // listed: at() throws when it is not.
  EXPECT_EQ(frameIn(sheet, "clear.png").at("width"), 0);
}

TEST(Packer, KeepsBoxesApartAndGroupsTogether) {
  // The first box may be wider than a page, hence the max() below, and has a group of its own; the
  // other 240 form six groups of 40. Multiplying by 37 and 91 before the remainder scatters the
  // sizes but gives the same ones on each run.
  std::vector<Box> boxes{{3000, 10, 9}};
  for (int k = 0; k < 240; ++k)
    boxes.push_back({4 + k * 37 % (kPageSide / 5), 4 + k * 91 % (kPageSide / 7), k / 40});
  pack(boxes);
  for (const Box& a : boxes) {
    EXPECT_LE(a.x + a.width, std::max(kPageSide, a.width));
    EXPECT_LE(a.y + a.height, kPageSide);
    for (const Box& b : boxes) {
      const bool overlap =
          a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
      // A box overlaps itself, hence the address test. Boxes that merely touch do not overlap:
      // where one ends at 10 and the next starts there, 10 < 10 fails.
      ASSERT_FALSE(&a != &b && a.page == b.page && overlap);
      ASSERT_FALSE(a.group == b.group && a.page != b.page);
    }
  }
}

TEST_F(Baking, MakesOnlyWhatChangedAndRemovesWhatIsStale) {
  const std::string kept =
      "pictures:\n  a.png: {sheet: one, size: [4, 4]}\n  b.png: {sheet: two, size: [4, 4]}\n";
  write("art/a.yaml", kept + "  c.png: {sheet: two, size: [4, 4]}\n  gres/pic/d.jpg: {size: [8, 8]}");
  ASSERT_THAT(bake().errors, IsEmpty());
  // paintings counts the latest bake alone: 4 here, then 1 when c.png's recipe changes.
  EXPECT_EQ(painter->paintings, 4);
  EXPECT_THAT(baked("gres/pic/d.jpg"), StartsWith("\xff\xd8"));
  EXPECT_EQ(bake().filesWritten, 0);

  write("art/a.yaml", kept + "  c.png: {sheet: two, size: [4, 4], red: 1}");
  // Sheet two's page changes with c.png's colour, and the manifest with the page's hash; the
  // property list stays, as no frame moves or changes size.
  EXPECT_EQ(bake().filesWritten, 2) << "the page and the manifest";
  EXPECT_EQ(painter->paintings, 1);
  EXPECT_EQ(baked("gres/pic/d.jpg"), "");

  std::filesystem::remove(folder / "out/gres/img/one.0.png");
  EXPECT_EQ(bake().filesWritten, 1);
  EXPECT_THAT(bake("other").errors, IsEmpty());
  EXPECT_EQ(painter->paintings, 0);
}

TEST_F(Baking, TellsOfEveryJobUpToTheWhole) {
  write("art/a.yaml",
        "pictures:\n  a.png: {sheet: one, size: [4, 4]}\n  b.png: {sheet: two, size: [4, 4]}\n"
        "  gres/pic/d.jpg: {size: [8, 8]}");
  // The callback may come from several threads, so the sets are guarded. With five jobs, `done`
  // must gather 1 to 5: a skipped or repeated count leaves it short.
  std::mutex mutex;
  std::set<size_t> done;
  std::set<size_t> all;
  ASSERT_THAT(bake("out",
                   [&](size_t jobsDone, size_t jobs) {
                     const std::lock_guard lock(mutex);
                     done.insert(jobsDone);
                     all.insert(jobs);
                   })
                  .errors,
              IsEmpty());
  // ASSERT, since the next lines read all.begin(), which an empty set does not have.
  ASSERT_EQ(all.size(), 1u) << "the whole is known from the start";
  EXPECT_EQ(done.size(), *all.begin()) << "both rounds, the sheets' included, are counted";
  EXPECT_EQ(*done.rbegin(), *all.begin());
}

TEST_F(Baking, ADamagedCacheEntryIsMadeAgain) {
  write("art/a.yaml", "pictures: {a.png: {sheet: one, size: [4, 4]}}");
  // This bake fills the cache and leaves an output to compare with. The cached files then lose
  // their last five bytes, so the next bake finds entries that exist but are cut short.
  bake("other");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "cache")) {
    if (entry.is_regular_file()) std::filesystem::resize_file(entry, entry.file_size() - 5);
  }
  EXPECT_THAT(bake().errors, IsEmpty());
  EXPECT_EQ(baked("gres/img/one.0.png"), readFile(folder / "other/gres/img/one.0.png"));
}

TEST_F(Baking, TablesParticlesAndTheManifest) {
  // elsewhere.png has no recipe, which is no fault in a server table; the table feeds the repeat
  // in level.yaml but stays out of the manifest.
  write("res/server/odds.yaml", "[{id: 1, avatar: elsewhere.png}]");
  write("res/gres/dat/level.yaml", "[{repeat: {row: {table: server/odds}}, id: ${row.id}, icon: x.png}]");
  write("art/a.yaml", R"(
pictures: {x.png: {folder: pic, size: [2, 2]}}
particles: {gres/particles/1.plist: {picture: res/gres/pic/x.png, count: 5, life: 2}}
)");
  ASSERT_THAT(bake().errors, IsEmpty());
  EXPECT_EQ(baked("gres/dat/level.json"), "[{\"id\":1,\"icon\":\"x.png\"}]\n");
  EXPECT_THAT(baked("gres/particles/1.plist"),
              testing::ContainsRegex(">gres/pic/x.png<.*<integer>5<.*<real>2</real>\\s*<real>0</real>"));
  const auto manifest = bakedJson("project.manifest");
  EXPECT_EQ(manifest["version"], "1.2.3");
  EXPECT_EQ(manifest["assets"]["gres/pic/x.png"]["sha256"], sha256(baked("gres/pic/x.png")));
  EXPECT_FALSE(manifest["assets"].contains("server/odds.json"));
}

TEST_F(Baking, ReportsEveryFaultAgainUntilItIsMended) {
  write("art/a.yaml", R"(pictures:
  a.png: {sheet: one, size: [4, 4]}
  b.png: {sheet: one, size: [4, 4], blue: 1}
  c.png: {size: [4, 4]}
particles:
  gres/particles/1.plist: {picture: lost.png, count: 5, life: 2}
)");
  write("art/b.yaml", "pictures:\n  a.png: {sheet: two, size: [4, 4]}");
  write("res/gres/dat/t.yaml", "- {icon: a.png}\n- {sound: lost.mp3}");
  const auto faults = ElementsAre(
      StartsWith("art/a.yaml:3: unknown key 'blue'"), HasSubstr(":4: c.png needs a sheet"),
      "art/a.yaml:6: no recipe makes lost.png", "art/b.yaml:2: a.png is already defined at art/a.yaml:2",
      "res/gres/dat/t.yaml:2: no recipe makes lost.mp3");
  EXPECT_THAT(bake().errors, faults);
  EXPECT_THAT(bake().errors, faults);
}

// The pictures of a repeat that no recipe makes, such as a tile's slices, differ only in their number.
TEST_F(Baking, WhatOneLineLacksIsOneFault) {
  // The range includes both ends, so 16 slices are lacking: one is named and 15 are counted.
  write("res/gres/Tile.yaml", "nodes:\n  - {sprite: a${k}, repeat: {k: [0, 15]}, picture: slice_${k}.png}\n");
  EXPECT_THAT(
      bake().errors,
      ElementsAre("res/gres/Tile.yaml:2: no recipe makes slice_0.png (and 15 more like it at this line)"));
}

// A slot machine of the server's list must be a whole theme; a roulette game or a tournament need not be. The
// first piece that a theme lacks stops the bake in one line, before the recipes that paint from it could bury
// the cause.
TEST_F(Baking, ASlotMachineThatIsNotAWholeThemeStopsTheBakeInOneLine) {
  struct Case {
    std::string without;
    std::string fault;  ///< What game 2 has, at its line of the game list.
  };
  // Writes the files anew, whole but for the one piece named, so that a case starts from complete
  // themes and not from the gap of the case before.
  const auto writeThemes = [this](std::string_view without) {
    const auto unless = [&](std::string_view piece, const std::string& text) {
      return without == piece ? std::string() : text;
    };
    write("art/a.yaml", R"(pictures:
  gres/solt1/pic/help_${page}.jpg: {repeat: {page: [1, 3]}, size: [4, 4]}
  big_${letter}.png: {repeat: {letter: [1, 6]}, sheet: one, size: [4, 4]}
  big_2_${letter}.png: {repeat: {letter: [1, )" +
                            std::string(without == "letter" ? "5" : "6") +
                            R"(]}, sheet: one, size: [4, 4]}
  gres/particles/burst.png: {size: [4, 4]}
  # As a theme's pictures are, from its row.
  ${find(table('gres/solt1/dat/gameInfoConfig'), 'id', 2).big_win}icon.png: {sheet: one, size: [4, 4]}
particles:
  gres/particles/burst.plist: {picture: gres/particles/burst.png, count: 5, life: 2}
)");
    write("art/themes/painters/scene.svg", "<svg/>");
    // A theme shows nine symbols at least.
    const auto nine = [](const auto& symbol) {
      std::string list;
      for (int k = 1; k <= 9; ++k) list += (k > 1 ? ", " : "") + symbol(k);
      return list;
    };
    const std::string look = nine([](int) { return std::string("[🍋, red, 0]"); });
    // Cutting at the last ", [" drops the ninth symbol, so the look has eight against the
    // paytable's nine.
    write("art/themes/themes.yaml",
          "vars:\n  looks:\n    - {id: 1, scene: scene, kit: neon, symbols: [" + look + "]}\n" +
              unless("look", "    - {id: 2, scene: scene, kit: neon, symbols: [" +
                                 (without == "symbol" ? look.substr(0, look.rfind(", [")) : look) + "]}\n"));
    // Games 6, 8 and 9 have no theme and must raise no fault. Game 2 is on the second line, as the
    // expected faults say.
    write("res/server/games.yaml",
          "- {id: 1}\n- {id: 2, level: 3}\n- {id: 6, kind: 2}\n- {id: 8, type: 1}\n"
          "- {id: 9, leadsTo: 6}\n");
    write("res/server/slots/machines.yaml",
          "- {id: 1, chips: 1, strips: [a a a, a a a, a a a, a a a, a a a]}\n"
          "- {id: 2, chips: 1, strips: [1 2 1, 1 2 1, 1 2 1, 1 2 1, 1 2 1]}");
    write("res/gres/dat/gameInfoConfig.yaml", "- {id: 1}\n- {id: 2}");
    write("res/gres/solt1/dat/paytables.yaml",
          "- {id: 1, title: One, symbols: [{id: a}, {id: b}, {id: c}, {id: d}, {id: e}, {id: f}, {id: g}, "
          "{id: h}, {id: i}]}\n" +
              unless("paytable", "- {id: 2, title: Two, symbols: [" +
                                     nine([](int k) { return fmt::format("{{id: \"{}\"}}", k); }) + "]}"));
    const std::string burst = unless("burst", ", burst: gres/particles/burst.plist") + ", fireworks: 1" +
                              unless("glow", ", glow: 1");
    write(
        "res/gres/solt1/dat/gameInfoConfig.yaml",
        "- {id: 1, help_img: help_, big_win: big_, burst: gres/particles/burst.plist, fireworks: 1, glow: 1, "
        "jackpot: Meter}\n" +
            unless("theme", "- {id: 2, help_img: help_, big_win: big_2_" + burst +
                                ", jackpot: " + (without == "meter" ? "Lost" : "Meter") + "}"));
    for (const char* layout :
         {"res/gres/ani/icon_animation1.yaml", "res/gres/ani/icon_animation2.yaml",
          "res/gres/solt1/ani/slot_animation1.yaml", "res/gres/solt1/ani/slot_animation2.yaml",
          "res/gres/solt1/jackpot/Meter.yaml"})
      write(layout, "nodes: [{node: a}]");
    // Removed only after the loop has written it; the next case's loop puts it back.
    if (without == "reel frame") std::filesystem::remove(folder / "res/gres/solt1/ani/slot_animation2.yaml");
  };
  for (const Case& c : {
           Case{"", ""},
           {"paytable", "no row in res/gres/solt1/dat/paytables.yaml"},
           {"theme", "no row in res/gres/solt1/dat/gameInfoConfig.yaml"},
           {"reel frame", "no reel frame: res/gres/solt1/ani/slot_animation2.yaml"},
           {"burst", "no win burst in its theme's row"},
           {"glow", "no seat glow in its theme's row"},
           {"look", "no look under looks in art/themes/themes.yaml"},
           {"symbol",
            "9 symbols in res/gres/solt1/dat/paytables.yaml and 8 in its look in art/themes/themes.yaml"},
           {"letter", "no picture big_2_6.png, which no recipe makes"},
       }) {
    SCOPED_TRACE(c.without);
    writeThemes(c.without);
    const std::vector<std::string> faults =
        c.fault.empty() ? std::vector<std::string>{}
                        : std::vector{"res/server/games.yaml:2: game 2 has " + c.fault};
    EXPECT_EQ(bake().errors, faults);
  }

  // Of all that a theme lacks, its first piece is told.
  write("res/server/games.yaml", "- {id: 1}\n- {id: 3}");
  EXPECT_THAT(bake().errors,
              ElementsAre("res/server/games.yaml:2: game 3 has no row in res/gres/solt1/dat/paytables.yaml"));
}

}  // namespace
}  // namespace bake
