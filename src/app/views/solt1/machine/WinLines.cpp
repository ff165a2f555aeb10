#include "app/views/solt1/machine/WinLines.h"

#include "app/datas/Config.h"
#include "app/gex/ex.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

constexpr double kShownSeconds = 0.5;
constexpr double kFadeSeconds = 0.5;
constexpr int kOpaque = 255;
constexpr int kPictureZ = 10;
constexpr int kFrameZ = 100;
constexpr int kRowCode = 10;
/// Where every payline's picture has the middle of the first reel's bottom row.
constexpr engine::Vec2 kFirstCellInPicture{59.394f, 49.51f};
/// From there to the middle of the last reel.
constexpr float kSpanInPicture = 515;

}  // namespace

WinLines::WinLines(View& screen, const Reels& reels, Cells cells)
    : screen_(screen), layer_(screen.node("efBack")), reels_(reels), cells_(cells) {}

void WinLines::show(std::vector<LineWin> wins) {
  mWinInfo = std::move(wins);
  mCurLine = 0;
  stopCycle();
  draw(mWinInfo);
  if (mWinInfo.empty()) return;
  layer_.runAction(cca::loop(cca::seq(
      {cca::delay(kShownSeconds), cca::fadeOut(kFadeSeconds), cca::callFunc([this] { showNextLine(); })})));
}

void WinLines::stopCycle() {
  layer_.stopAllActions();
}

void WinLines::clear() {
  stopCycle();
  layer_.removeAllChildren();
}

void WinLines::showNextLine() {
  mCurLine = mCurLine % mWinInfo.size() + 1;
  draw({&mWinInfo[mCurLine - 1], 1});
}

void WinLines::draw(std::span<const LineWin> wins) {
  layer_.removeAllChildren();
  layer_.setOpacity(kOpaque);
  auto& pictures = layer_.add<engine::CutOut>();
  for (const Payline& line : screen_.config().table<Payline>()) {
    const auto win = std::ranges::find(wins, line.id, &LineWin::id);
    if (win != wins.end()) drawLine(line, win->num, pictures);
  }
}

// The pictures are drawn for the free-play screen, and the tournament's reels stand lower and closer
// together.
void WinLines::layOnCells(engine::Node& picture) const {
  const auto bottomCell = [this](int reel) {
    return reels_.cell(protocol::slots::kRows - 1, reel)->boundsIn(layer_).center();
  };
  const float stretch = (bottomCell(Reels::kLast).x - bottomCell(0).x) / kSpanInPicture;
  picture.setAnchor({0, 0});
  picture.setScale({stretch, 1});
  picture.setPosition(bottomCell(0) - engine::Vec2{kFirstCellInPicture.x * stretch, kFirstCellInPicture.y});
}

// The lines' pictures are cut away over the winning cells, which stay in view inside their frames.
void WinLines::drawLine(const Payline& line, int winningCells, engine::CutOut& pictures) {
  auto& picture = pictures.add<engine::Sprite>(std::string(kLinePictureFolder).append(line.icon_str));
  picture.setZ(kPictureZ);
  layOnCells(picture);

  for (const int code : line.seat_ints) {
    if (winningCells-- <= 0) return;
    const ReelCell* cell = reels_.cell(code / kRowCode, code % kRowCode);
    if (!cell) continue;
    const engine::Rect bounds = cell->boundsIn(layer_);
    auto& frame = layer_.add<engine::Sprite>("solt_icon_1026.png");
    frame.setZ(kFrameZ);
    frame.setAnchor(engine::kAnchorCenter);
    frame.setPosition(bounds.center());
    frame.setTint(line.color());
    if (cells_ == Cells::Marked) cell->markWin();
    if (!ex::hasMapData(pictures.holes(), bounds)) pictures.addHole(bounds);
  }
}

}  // namespace app::solt1
