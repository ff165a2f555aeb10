// What the popups of a slot room and its seat cards do alike.
#pragma once

#include <string_view>

#include "protocol/Record.h"

namespace engine {
class Label;
class NamedNodes;
}  // namespace engine

namespace app::solt1 {

inline constexpr int kJackpotTiers = 4;

/// Counts a label up from 0. It keeps its text until the first step.
void countUp(engine::Label& label, protocol::Amount amount, double seconds);

/// Gives the six letters `row`1 to `row`6 and their glowing twins the frames that the stem `frames` stands
/// for.
void setBigWinLetters(const engine::NamedNodes& nodes, std::string_view row, std::string_view frames);

}  // namespace app::solt1
