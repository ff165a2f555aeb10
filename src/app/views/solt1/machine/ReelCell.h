// One cell of a reel, and the ways in which it draws attention to its symbol.
#pragma once

#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {
class ListView;
class Node;
class Sprite;
}  // namespace engine

namespace app::solt1 {

/// It only refers to its nodes, which belong to the reel.
class ReelCell {
public:
  static constexpr double kBeatSeconds = 0.2;

  /// Appends a cell to a reel's list.
  explicit ReelCell(engine::ListView& list);

  void setPicture(std::string_view frame) const;
  std::string_view picture() const;
  engine::Rect boundsIn(const engine::Node& layer) const;

  /// The symbol sparkles and throbs until the mark is cleared.
  void markWin() const;
  void clearMark() const;
  /// The whole cell swells and shrinks, and ends at its own size.
  void pulse(int beats) const;

private:
  engine::Node* item_;
  engine::Sprite* symbol_;
  engine::Node* sparkle_;
};

}  // namespace app::solt1
