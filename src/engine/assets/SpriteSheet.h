// Where the frames of a sprite sheet lie in its pages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/NameMap.h"
#include "engine/draw/Picture.h"

namespace engine {

struct SpriteSheet {
  /// In pixels, measured from the top left.
  struct Frame {
    std::string page;  ///< A file beside the sheet.
    Rect inPage;
    Vec2 margin;  ///< The clear margin that was trimmed off.
    Size fullSize;

    Picture picture(std::string name, std::shared_ptr<Texture> pageTexture) const;
  };

  static std::optional<SpriteSheet> parse(std::string_view xml);

  NameMap<Frame> frames;
};

}  // namespace engine
