#include "platform/video/Typesetter.h"

#include <algorithm>
#include <string>

namespace platform {
namespace {

// Texts may come from a server, so everything that sizes the picture has a bound.
constexpr int kMaxFontSize = 256;
constexpr int kMaxSide = 4096;
constexpr std::size_t kMaxBytes = 4096;
constexpr int kMaxLines = 100;

std::string shortened(std::string_view text) {
  std::size_t end = 0;
  for (int lines = 1; end < std::min(text.size(), kMaxBytes); ++end) {
    if ((text[end] == '\n' || text[end] == '\r') && ++lines > kMaxLines) break;
  }
  return std::string(text.substr(0, end));
}

int wrapWidth(TTF_Font* font, const std::string& text, int asked) {
  if (asked > 0) return std::min(asked, kMaxSide);
  int width = 0;
  TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
  return width > kMaxSide ? kMaxSide : 0;
}

int alignment(engine::Align align) {
  if (align == engine::Align::Start) return TTF_WRAPPED_ALIGN_LEFT;
  return align == engine::Align::Center ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT;
}

/// The surface is 32-bit ARGB, of which only the coverage matters.
Image whiteImage(const SDL_Surface& surface) {
  Image image({std::min(surface.w, kMaxSide), std::min(surface.h, kMaxSide)});
  const auto* row = static_cast<const Uint32*>(surface.pixels);
  for (int y = 0; y < image.size.height; ++y, row += surface.pitch / sizeof(Uint32)) {
    std::transform(row, row + image.size.width, &image.at(0, y), [](Uint32 argb) {
      const auto coverage = static_cast<std::uint8_t>(argb >> 24);
      return engine::Color{coverage, coverage, coverage, coverage};
    });
  }
  return image;
}

}  // namespace

Typesetter::Typesetter() {
  TTF_Init();
}

Typesetter::~Typesetter() {
  fonts_.clear();
  TTF_Quit();
}

std::optional<Image> Typesetter::set(const engine::TextRun& run) {
  if (run.text.empty() || run.size <= 0 || run.size > kMaxFontSize) return std::nullopt;
  TTF_Font* face = font(run.font, run.size);
  if (!face) return std::nullopt;

  const std::string text = shortened(run.text);
  TTF_SetFontWrappedAlign(face, alignment(run.align));
  const Owned<SDL_Surface, SDL_FreeSurface> surface(TTF_RenderUTF8_Blended_Wrapped(
      face, text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrapWidth(face, text, run.wrapWidth))));
  if (!surface || surface->w == 0) return std::nullopt;
  return whiteImage(*surface);
}

TTF_Font* Typesetter::font(const std::filesystem::path& file, int size) {
  const auto [entry, isNew] = fonts_.try_emplace({file, size});
  if (isNew) {
    entry->second.reset(TTF_OpenFont(file.c_str(), size));
    // Text is drawn scaled, where hinting across would only make the spacing uneven.
    if (entry->second) TTF_SetFontHinting(entry->second.get(), TTF_HINTING_LIGHT);
  }
  return entry->second.get();
}

}  // namespace platform
