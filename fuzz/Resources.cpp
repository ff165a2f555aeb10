// The other files that an update can replace and that our own code reads. The input is tried as each of them.

#include "Fuzzer.h"
#include "TrialStage.h"
#include "app/views/common/Catalog.h"
#include "app/views/solt1/SlotTheme.h"
#include "engine/Nodes.h"
#include "engine/assets/SpriteSheet.h"
#include "platform/video/Image.h"
#include "protocol/Roulette.h"

namespace fuzz {
namespace {

using namespace engine;

// Tries the input as a sprite sheet, with an index beside it that names this sheet for every
// frame, so that the sprites can ask for their pictures by the frames' names.
void tryAsSheet(TrialStage& stage, std::string_view input) {
  const auto sheet = SpriteSheet::parse(input);
  if (!sheet || sheet->frames.empty()) return;
  constexpr std::string_view kSheet = "gres/img/trial.plist";
  protocol::JsonDocument index;
  for (const auto& frame : sheet->frames) index.writer().member(frame.first).text(kSheet);
  stage.write(kSheet, input);
  const auto indexFile = stage.write("frames.json", index.text());
  Node& scene = stage.newScene();
  stage.assets().reload();
  // The index has to exist during the reload, and is removed after it because the stage and its
  // files serve later inputs too.
  std::filesystem::remove(indexFile);

  for (const auto& frame : sheet->frames) {
    scene.add<Sprite>().setPicture(frame.first);
    auto& stretched = scene.add<Sprite>();
    stretched.setPicture(frame.first);
    // Slice and size are the same for every frame, so they also meet frames that are smaller than
    // the slice.
    stretched.setSlice({5, 5, 10, 10});
    stretched.setSize({200, 100});
  }
  stage.play();
}

// Parsing first spares the stage a write and a reload for input that is no font.
void tryAsFont(TrialStage& stage, std::string_view input) {
  if (!BitmapFont::parse(input)) return;
  stage.write("gres/font/trial.fnt", input);
  Node& scene = stage.newScene();
  stage.assets().reload();
  // Tries no width, one too narrow for a usual glyph, and one that the text is likely to exceed.
  for (const float width : {0.f, 1.f, 80.f}) {
    auto& label = scene.add<BitmapLabel>("gres/font/trial.fnt");
    label.setWrapWidth(width);
    label.setFitWidth(width);
    // The byte 0xFF does not occur in UTF-8, so the label also has to get over broken text.
    label.setText("WAVE To 1,234.50K\nGrüße +99% \xff");
  }
  stage.play();
}

void tryAsParticles(TrialStage& stage, std::string_view input) {
  if (!ParticleEffect::parse(input)) return;
  stage.write("gres/particles/trial.plist", input);
  Node& scene = stage.newScene();
  stage.assets().reload();
  scene.add<ParticleEmitter>("gres/particles/trial.plist").setPosition({480, 270});
  stage.play();
  // A second run takes the emitter on from the state that the first one left.
  stage.play();
}

template <class... Rows>
void tryAsTables(std::string_view input) {
  (protocol::Table<Rows>::parse(input), ...);
}

// The header is read alone first, so that a small file which claims a huge picture is not decoded.
// With the limit of 65,536 pixels, 256 by 256 is decoded and 257 by 256 is not.
void tryAsPicture(TrialStage& stage, std::string_view input) {
  constexpr std::size_t kQuickArea = 1 << 16;
  const auto file = stage.write("trial.png", input);
  const auto size = platform::readImageSize(file);
  if (!size) return;
  require(std::min(size->width, size->height) > 0 &&
              std::max(size->width, size->height) <= platform::kMaxImageSide,
          "a picture's size is bounded");
  if (size->area() > kQuickArea) return;
  const auto image = platform::decodeImage(file);
  // Decoding may fail behind a good header, but what it does return must fill the promised area.
  require(!image || image->pixels.size() == size->area(), "a picture is as large as its header says");
}

}  // namespace

// Each trial gives up quietly on input that is not of its kind, and the next one still runs.
void tryInput(std::string_view input) {
  static TrialStage stage;
  tryAsSheet(stage, input);
  tryAsFont(stage, input);
  tryAsParticles(stage, input);
  tryAsTables<app::ItemRow, app::HeadRow, app::GameInfoRow, app::solt1::SlotTheme, app::solt1::SlotSymbol,
              app::solt1::Payline, protocol::Pocket, protocol::BetKind>(input);
  tryAsPicture(stage, input);
}

}  // namespace fuzz
