// Sets texts in TrueType fonts, which it keeps open.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include <SDL_ttf.h>

#include "engine/ports/Renderer.h"
#include "platform/system/Owned.h"
#include "platform/video/Image.h"

namespace platform {

class Typesetter {
public:
  Typesetter();
  Typesetter(const Typesetter&) = delete;
  Typesetter& operator=(const Typesetter&) = delete;
  ~Typesetter();

  /// White and premultiplied. A text too long for any screen is cut short.
  std::optional<Image> set(const engine::TextRun& run);

private:
  TTF_Font* font(const std::filesystem::path& file, int size);

  std::map<std::pair<std::filesystem::path, int>, Owned<TTF_Font, TTF_CloseFont>> fonts_;
};

}  // namespace platform
