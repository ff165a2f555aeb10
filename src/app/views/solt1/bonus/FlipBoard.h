// The cards of the card game's present level: how they are dealt, turned, pulsed and dimmed.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "engine/layout/Layout.h"
#include "protocol/Slots.h"

namespace engine {
class Random;
}

namespace app::solt1 {

/// A card is known by its tag: row x 10 + column, both from 1.
class FlipBoard {
public:
  static constexpr int kLevels = 4;

  FlipBoard(engine::ListView& rows, engine::Random& random, std::function<void(int tag)> onTap);

  /// A level beyond either end gets the board at that end.
  void deal(int level, std::string_view backPicture);
  /// False if the board has no such card.
  bool turn(const protocol::slots::FlopCard& face);
  bool hasFaceDownCards() const;
  /// Calls `atPeak` each time that a card is at its largest.
  void pulse(std::span<const int> tags, const std::function<void()>& atPeak);
  void dim(std::span<const int> tags);

  /// In the order of dealing.
  std::vector<int> tags() const;

private:
  engine::ListView& addRow();
  void addCard(engine::ListView& row, int tag, std::string_view backPicture);
  engine::Layout* find(int tag);

  engine::ListView& rows_;
  engine::Random& random_;
  std::function<void(int tag)> onTap_;
  std::map<int, engine::Layout> cards_;
};

}  // namespace app::solt1
