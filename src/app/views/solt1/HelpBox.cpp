/*
 * Shows the help pictures of the current theme and lights the dot of the page in view. The theme
 * is found by `mGameID` in the shared `NetData`, so the room's seats must have been dealt before
 * the box opens.
 */
#include "app/views/solt1/HelpBox.h"

#include "app/MyApp.h"
#include "app/views/solt1/NetData.h"
#include "app/views/solt1/SlotTheme.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

constexpr int kPages = SlotTheme::kHelpPages;
constexpr double kTurnSeconds = 0.3;

}  // namespace

void HelpBox::onCreate() {
  onClick("returnBtn", [this] { close(); });
  pages("PV").onTouch([this](const engine::Touch& touch) {
    if (touch.phase != engine::Touch::Phase::Ended) return;
    // The page view gets 0.3 s to turn after the finger lifts; `currentPage` is read only then.
    after(kTurnSeconds, [this] { showIndex(pages("PV").currentPage()); });
  });
  showIndex(0);
  loadPages();
}

void HelpBox::showIndex(int page) {
  // Pages count from 0 and dots from 1: page 1 lights `index2`, and a page past the end lights the
  // last dot.
  const int lit = std::clamp(page, 0, kPages - 1) + 1;
  for (int dot = 1; dot <= kPages; ++dot) node("index" + std::to_string(dot)).setVisible(dot == lit);
}

void HelpBox::loadPages() {
  const SlotTheme& theme = shownTheme(config(), getApp().shared<NetData>().mGameID);
  int page = 0;
  for (const std::string& picture : SlotTheme::helpPages(theme.help_img))
    sprite("pageImg" + std::to_string(++page)).setPicture(picture);
}

}  // namespace app::solt1
