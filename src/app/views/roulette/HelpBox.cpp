#include "app/views/roulette/HelpBox.h"

#include "engine/widgets/PageView.h"

namespace app::roulette {
namespace {

/// From the finger's lifting until the dots follow the page.
constexpr double kDotDelay = 0.3;

}  // namespace

void HelpBox::onCreate() {
  onClick("returnBtn", [this] { close(); });
  onClick("PV", [this] { after(kDotDelay, [this] { showIndex(pages("PV").currentPage()); }); });
  showIndex(0);
}

void HelpBox::showIndex(int index) {
  node("index1").setVisible(index <= 0);
  node("index2").setVisible(index >= 1);
}

}  // namespace app::roulette
