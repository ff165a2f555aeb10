#include "app/views/solt1/bonus/Celebration.h"

#include <fmt/core.h>

#include "app/gex/ex.h"
#include "engine/Nodes.h"
#include "engine/layout/NamedNodes.h"

namespace app::solt1 {
namespace {

constexpr int kCountSteps = 20;
constexpr int kBigWinLetters = 6;

}  // namespace

void countUp(engine::Label& label, protocol::Amount amount, double seconds) {
  label.runAction(ex::getLabelNumAc(label, 0, amount, kCountSteps, seconds));
}

void setBigWinLetters(const engine::NamedNodes& nodes, std::string_view row, std::string_view frames) {
  for (int letter = 1; letter <= kBigWinLetters; ++letter) {
    const std::string frame = fmt::format("{}{}.png", frames, letter);
    nodes.sprite(fmt::format("{}{}", row, letter)).setPicture(frame);
    nodes.sprite(fmt::format("{}{}a", row, letter)).setPicture(frame);
  }
}

}  // namespace app::solt1
