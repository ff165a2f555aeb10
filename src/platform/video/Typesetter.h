// Sets texts in TrueType fonts, which it keeps open. What a text's own font lacks is set in the first of the
// desktop's typefaces that has it, and emoji keep their colours.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include "engine/ports/Renderer.h"
#include "platform/system/Owned.h"
#include "platform/video/DesktopFaces.h"
#include "platform/video/Image.h"

namespace platform {

class Typesetter {
public:
  Typesetter();
  Typesetter(const Typesetter&) = delete;
  Typesetter& operator=(const Typesetter&) = delete;
  ~Typesetter();

  /// Premultiplied, with the letters in white or the glyphs in colour alone, as the run asks; nothing for
  /// glyphs in colour when the text has none. A text too long for any screen is cut short.
  std::optional<Image> set(const engine::TextRun& run);

private:
  struct Face {
    Owned<TTF_Font, TTF_CloseFont> font;
    bool colour = false;
  };
  /// Characters set together, in one face and one direction.
  struct Run {
    std::string text;
    Face* face = nullptr;
    bool rightToLeft = false;
    int width = 0;
  };
  using Line = std::vector<Run>;
  struct Setting;

  Face* open(const FaceFile& file, int size);
  Face* faceFor(std::string_view character, Face& own, int size);

  std::map<std::pair<FaceFile, int>, Face> faces_;
  DesktopFaces desktop_;
};

}  // namespace platform
