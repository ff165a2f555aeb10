/*
 * Starts a label's count-up and dresses a row of big-win letters, working on nodes that the caller
 * owns.
 */
#include "app/views/solt1/bonus/Celebration.h"

#include <fmt/core.h>

#include "app/gex/ex.h"
#include "app/views/solt1/SlotTheme.h"
#include "engine/Nodes.h"
#include "engine/layout/NamedNodes.h"

namespace app::solt1 {
namespace {

constexpr int kCountSteps = 20;

}  // namespace

void countUp(engine::Label& label, protocol::Amount amount, double seconds) {
  label.runAction(ex::getLabelNumAc(label, 0, amount, kCountSteps, seconds));
}

// With the row "winItem" and the stem "x", x1.png goes to winItem1 and winItem1a, and x6.png to
// winItem6 and winItem6a.
void setBigWinLetters(const engine::NamedNodes& nodes, std::string_view row, std::string_view frames) {
  int letter = 0;
  for (const std::string& frame : SlotTheme::bigWinLetters(frames)) {
    ++letter;
    nodes.sprite(fmt::format("{}{}", row, letter)).setPicture(frame);
    nodes.sprite(fmt::format("{}{}a", row, letter)).setPicture(frame);
  }
}

}  // namespace app::solt1
