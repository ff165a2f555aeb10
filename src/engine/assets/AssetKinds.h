// What a resource file is, by its place and its ending, and whether it reads as that with the loaders that
// the game reads it with. An update is checked with this before it is put to use.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/NameMap.h"

namespace engine {

enum class AssetKind : std::uint8_t {
  Layout,
  Table,       ///< A list of rows, in a folder named "dat".
  FrameIndex,  ///< Which sprite sheet holds each frame.
  SpriteSheet,
  ParticleEffect,
  BitmapFont,
  Picture,
  TrueTypeFont,
  Sound,
  Other,
};

/// Which sheet holds each frame, at the top of the resources.
inline constexpr std::string_view kFrameIndex = "frames.json";

/// A resource's path without the folder `res/` that it may be named with.
constexpr std::string_view belowRoot(std::string_view path) {
  constexpr std::string_view kRoot = "res/";
  return path.starts_with(kRoot) ? path.substr(kRoot.size()) : path;
}

/// The sheet of each frame, as the frame index `frames.json` tells; nothing if the text is no JSON object.
std::optional<NameMap<std::string>> parseFrameIndex(std::string_view json);

/// A property list is a sprite sheet when the frame index names it, and else a particle effect.
AssetKind kindOf(std::string_view path, const std::set<std::string, std::less<>>& sheets);

/// For the kinds that are text. Pictures, TrueType fonts and sounds are for their decoders to judge.
bool readsAs(AssetKind kind, std::string_view content);

}  // namespace engine
