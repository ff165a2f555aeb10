// The port through which pictures are loaded and a frame's triangles reach the screen.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

/// Pictures, sheets and bitmap fonts hold this many pixels for each point of the design space.
inline constexpr float kPixelsPerPoint = 2;

/// Where the renderer keeps pixels. Whatever lies on one page can be drawn in one call.
class Page {
protected:
  ~Page() = default;
};

/// A part of a texture, and where it is kept. Both go from (0, 0) at the top left to (1, 1).
struct Patch {
  Rect inTexture;
  Page* page = nullptr;
  Rect inPage;
  /// Every pixel of it is opaque, and so are those that filtering reads beside them: drawn untinted and
  /// untranslucent, it hides what lies under it and need not be blended.
  bool opaque = false;
};

/// A premultiplied picture. It must not outlive the renderer that made it.
class Texture {
public:
  virtual ~Texture() = default;
  virtual Size pixelSize() const = 0;
  /// What they leave out is clear. The first call may wait for the picture to be decoded.
  virtual std::span<const Patch> patches() = 0;
  /// False while `patches()` would wait for a decoder. Asking starts the decoding if it has not begun.
  virtual bool isReady() { return true; }
  /// Starts the decoding if it has not begun, for a picture that may be drawn soon, but takes no place yet.
  virtual void prefetch() {}
};

struct Vertex {
  Vec2 position;  ///< In design coordinates, y up.
  Color color;    ///< Premultiplied; alpha 0 adds light.
  Vec2 uv;        ///< From (0, 0) at the page's top left to (1, 1).
};

/// One frame, to be drawn over black with the blend (one, one minus source alpha).
struct DrawList {
  struct Batch {
    Page* page = nullptr;  ///< None for plain colour.
    std::vector<Vertex> vertices;
    std::vector<int> indices;  ///< Triangles.
    bool opaque = false;       ///< It lights each of its pixels in full, whatever lay there.
  };
  std::vector<Batch> batches;
};

enum class Align : std::uint8_t { Start, Center, End };

/// The share of the spare room that lies before an aligned thing.
constexpr float shareOf(Align align) {
  return static_cast<float>(align) / 2;
}

/// A text to be set in a TrueType font, in white. Lengths are in pixels.
struct TextRun {
  std::filesystem::path font;
  int size = 0;
  std::string text;   ///< UTF-8; "\n" breaks the line.
  int wrapWidth = 0;  ///< 0 for no wrapping.
  Align align = Align::Start;
  /// Glyphs that have colours of their own, such as emoji, are set apart, so that no tint colours them: a run
  /// sets either the white letters, with those places left clear, or those glyphs alone, in the same places.
  bool colourGlyphs = false;
};

class Renderer {
public:
  virtual ~Renderer() = default;

  /// Null unless the file is a PNG or JPEG picture. Its pixels may be decoded as late as the first draw.
  virtual std::shared_ptr<Texture> loadTexture(const std::filesystem::path& file) = 0;
  /// Null for an empty text or a font that cannot be read, and for glyphs in colour when it has none.
  virtual std::shared_ptr<Texture> renderText(const TextRun& run) = 0;
  virtual void draw(const DrawList& frame) = 0;
};

}  // namespace engine
