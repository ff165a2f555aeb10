// A baked layout as it was read: immutable, and shared by everything that is built from it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NameMap.h"
#include "engine/ports/Renderer.h"
#include "engine/scene/Scheduler.h"

namespace engine {

struct NodeData {
  enum class Kind { Node, Sprite, Button, Panel, List, Pages, Bar, Label, Text, Field, Particles };

  Kind kind = Kind::Node;
  std::size_t parent = 0;
  std::string name;
  int tag = kNoTag;
  int z = 0;
  Vec2 at;
  std::optional<Vec2> anchor;
  std::optional<Size> size;
  Vec2 scale{1, 1};
  Vec2 rotation;
  int opacity = 255;
  Color tint;
  bool hidden = false;
  bool stored = false;
  std::optional<bool> touch;

  std::string picture;
  std::string pressed;
  std::string disabled;
  std::optional<Rect> slice;
  std::optional<Blend> blend;
  bool flipX = false;
  bool flipY = false;

  Color background{.a = 0};
  bool clip = false;
  std::string direction;
  float gap = 0;
  Align align = Align::Start;
  bool bounce = false;
  bool scrollBar = true;
  float percent = 100;

  std::string font;
  float fontSize = 20;
  std::string text;
  std::string placeholder;
  float wrap = 0;
  float fit = 0;
  bool words = false;  ///< A label that fits shows words, which may be cut, rather than a figure.
  int limit = 0;

  std::string file;
};

struct Track {
  enum class Property { Visible, Opacity, Position, Anchor, Scale, Rotation, Tint, Picture, Blend };
  using Value = std::array<double, 3>;

  struct Key {
    int frame = 0;
    bool steps = false;
    Value value{};  ///< For a picture, its place in LayoutData::pictures.
  };

  /// The first key holds before it and the last one after it.
  Value valueAt(int frame) const;

  std::size_t node = 0;
  Property property = Property::Opacity;
  std::vector<Key> keys;  ///< Never empty; in rising order of frames.
};

struct Clip {
  int first = 0;
  int last = 0;
};

struct LayoutData {
  static std::optional<LayoutData> parse(std::string_view json);

  std::vector<NodeData> nodes;  ///< The root first, and every parent before its children.
  std::vector<Track> tracks;    ///< In the order of their nodes, and a node's visibility first.
  std::vector<std::string> pictures;
  NameMap<Clip> clips;
  int length = 0;
  double speed = 1;
};

}  // namespace engine
