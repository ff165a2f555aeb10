#include "platform/video/Typesetter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>
#include <string>

#include "base/Utf8.h"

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
  // Never half a character.
  return std::string(base::utf8::prefix(text, base::utf8::length(text.substr(0, end))));
}

/// Shown as a picture in colour where the desktop has one: a pictograph, or a character asked to look so,
/// with a skin tone, or joined to another.
bool isEmoji(std::u32string_view character) {
  const auto marks = [](char32_t c) {
    return c == 0xFE0F || c == 0x200D || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF);
  };
  return std::ranges::any_of(character, marks) ||
         (character.front() >= 0x1F000 && character.front() <= 0x1FAFF);
}

bool isRightToLeft(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

/// Takes the writing direction of what stands before it.
bool isNeutral(char32_t c) {
  return c < 0x80 && !std::isalnum(static_cast<int>(c));
}

void blendOver(Image& image, const Image& piece, int left, int top) {
  for (int y = std::max(0, -top); y < piece.size.height && top + y < image.size.height; ++y) {
    for (int x = std::max(0, -left); x < piece.size.width && left + x < image.size.width; ++x) {
      const engine::Color over = piece.at(x, y);
      if (over.a == 0) continue;
      engine::Color& under = image.at(left + x, top + y);
      const auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::min(255, a + b * (255 - over.a) / 255));
      };
      under = {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), mix(over.a, under.a)};
    }
  }
}

/// The surface is 32-bit ARGB with straight alpha.
Image imageOf(const SDL_Surface& surface, bool colour) {
  Image image({std::min(surface.w, kMaxSide), std::min(surface.h, kMaxSide)});
  const auto* row = static_cast<const Uint32*>(surface.pixels);
  for (int y = 0; y < image.size.height; ++y, row += surface.pitch / sizeof(Uint32)) {
    std::transform(row, row + image.size.width, &image.at(0, y), [colour](Uint32 argb) {
      const auto alpha = static_cast<std::uint8_t>(argb >> 24);
      if (!colour) return engine::Color{alpha, alpha, alpha, alpha};
      return engine::Color{static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                           static_cast<std::uint8_t>(argb), alpha}
          .premultiplied();
    });
  }
  return image;
}

/// Each pixel the mean of the picture's pixels under it, so that the small copy of a large picture keeps
/// its fine lines.
Image shrunk(const Image& picture, double scale) {
  const ImageSize size{std::max(1, static_cast<int>(std::lround(picture.size.width * scale))),
                       std::max(1, static_cast<int>(std::lround(picture.size.height * scale)))};
  const double across = static_cast<double>(picture.size.width) / size.width;
  const double down = static_cast<double>(picture.size.height) / size.height;
  Image result(size);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      double sum[4]{};
      double weights = 0;
      for (int sy = static_cast<int>(y * down);
           sy < std::min(picture.size.height, static_cast<int>(std::ceil((y + 1) * down))); ++sy) {
        const double high = std::min(sy + 1.0, (y + 1) * down) - std::max(double(sy), y * down);
        for (int sx = static_cast<int>(x * across);
             sx < std::min(picture.size.width, static_cast<int>(std::ceil((x + 1) * across))); ++sx) {
          const double weight =
              high * (std::min(sx + 1.0, (x + 1) * across) - std::max(double(sx), x * across));
          const engine::Color pixel = picture.at(sx, sy);
          sum[0] += pixel.r * weight;
          sum[1] += pixel.g * weight;
          sum[2] += pixel.b * weight;
          sum[3] += pixel.a * weight;
          weights += weight;
        }
      }
      const auto mean = [&](double channel) {
        return static_cast<std::uint8_t>(std::lround(channel / std::max(weights, 1e-9)));
      };
      result.at(x, y) = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
    }
  }
  return result;
}

/// For the shaper, which joins Arabic letters and sets both scripts from the right.
const char* scriptOf(std::string_view text, bool rightToLeft) {
  if (!rightToLeft) return "Zzzz";
  return base::utf8::decode(base::utf8::first(text)).front() < 0x0600 ? "Hebr" : "Arab";
}

int alignmentShare(engine::Align align, int room) {
  return static_cast<int>(std::lround(static_cast<float>(room) * engine::shareOf(align)));
}

}  // namespace

/// One text being set: its characters, each in the face that has it, broken into lines.
struct Typesetter::Setting {
  Setting(Typesetter& typesetter, Face& own, int size) : typesetter(typesetter), own(own), size(size) {
    // Pictures in colour come at a fixed size and are scaled to the own font's line.
    lineSkip = TTF_FontLineSkip(own.font.get());
    ascent = TTF_FontAscent(own.font.get());
  }

  struct Character {
    std::string_view bytes;
    Face* face;
    bool rightToLeft;
    bool space;
  };

  double scaleOf(const Face& face) const {
    return face.colour ? static_cast<double>(TTF_FontHeight(own.font.get())) /
                             std::max(1, TTF_FontHeight(face.font.get()))
                       : 1;
  }

  int widthOf(Run& run) const {
    TTF_Font* font = run.face->font.get();
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, scriptOf(run.text, run.rightToLeft));
    int width = 0;
    TTF_SizeUTF8(font, run.text.c_str(), &width, nullptr);
    return static_cast<int>(std::lround(width * scaleOf(*run.face)));
  }

  /// Characters of one face and direction go together, in runs that know their widths.
  Line runsOf(std::span<const Character> characters) const {
    Line line;
    for (const Character& character : characters) {
      if (line.empty() || line.back().face != character.face ||
          line.back().rightToLeft != character.rightToLeft || character.face->colour) {
        line.push_back({{}, character.face, character.rightToLeft});
      }
      line.back().text += character.bytes;
    }
    for (Run& run : line) run.width = widthOf(run);
    return line;
  }

  int widthOf(std::span<const Character> characters) const {
    int width = 0;
    for (Run& run : runsOf(characters)) width += run.width;
    return width;
  }

  /// A space or a mark between two words written from the right goes with them; elsewhere it stands from the
  /// left.
  std::vector<Character> charactersOf(std::string_view paragraph) {
    std::vector<Character> characters;
    std::vector<std::size_t> neutral;  // Of the characters since the last strong one.
    bool rightToLeft = false;
    while (!paragraph.empty()) {
      const std::string_view bytes = base::utf8::first(paragraph);
      paragraph.remove_prefix(bytes.size());
      const char32_t lead = base::utf8::decode(bytes).front();
      const bool weak = isNeutral(lead);
      if (!weak) {
        const bool strong = isRightToLeft(lead);
        for (const std::size_t index : neutral) characters[index].rightToLeft = strong && rightToLeft;
        neutral.clear();
        rightToLeft = strong;
      }
      if (weak) neutral.push_back(characters.size());
      characters.push_back({bytes, typesetter.faceFor(bytes, own, size), !weak && rightToLeft, lead == U' '});
    }
    return characters;
  }

  /// Breaks between words where it can, and inside a word too long for a line where it must.
  void addParagraph(std::string_view paragraph, int limit) {
    const std::vector<Character> characters = charactersOf(paragraph);
    std::span<const Character> rest(characters);
    if (rest.empty()) return lines.push_back({});
    while (!rest.empty() && static_cast<int>(lines.size()) < kMaxLines) {
      // Whole words, with the spaces after them, that fit; each is measured once, for a space breaks kerning.
      std::size_t taken = 0;
      for (int width = 0; taken < rest.size();) {
        std::size_t end = taken;
        while (end < rest.size() && !rest[end].space) ++end;
        width += widthOf(rest.subspan(taken, end - taken));
        if (width > limit) break;
        const std::size_t word = end;
        while (end < rest.size() && rest[end].space) ++end;
        width += widthOf(rest.subspan(word, end - word));
        taken = end;
      }
      if (taken == 0) taken = fitting(rest, limit);
      std::size_t shown = taken;
      while (shown > 0 && rest[shown - 1].space) --shown;
      lines.push_back(runsOf(rest.first(shown)));
      rest = rest.subspan(taken);
    }
  }

  /// As many characters of a word as fit on a line, and at least one.
  std::size_t fitting(std::span<const Character> word, int limit) const {
    std::size_t count = 0;
    for (int width = 0; count < word.size(); ++count) {
      width += widthOf(word.subspan(count, 1));
      if (width > limit && count > 0) break;
    }
    return std::max<std::size_t>(count, 1);
  }

  void draw(Image& image, const Run& run, int left, int top, bool colours) const {
    TTF_Font* font = run.face->font.get();
    if (run.face->colour != colours || run.text.empty()) return;
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, scriptOf(run.text, run.rightToLeft));
    const Owned<SDL_Surface, SDL_FreeSurface> surface(
        TTF_RenderUTF8_Blended(font, run.text.c_str(), {255, 255, 255, 255}));
    if (!surface || surface->w == 0) return;
    const double scale = scaleOf(*run.face);
    Image piece = imageOf(*surface, run.face->colour);
    if (scale < 1) piece = shrunk(piece, scale);
    const int faceAscent = static_cast<int>(std::lround(TTF_FontAscent(font) * scale));
    blendOver(image, piece, left, top + ascent - faceAscent);
  }

  std::optional<Image> drawn(engine::Align align, bool colours) const {
    const auto hasColour = [](const Line& line) {
      return std::ranges::any_of(line, [](const Run& run) { return run.face->colour; });
    };
    if (colours && std::ranges::none_of(lines, hasColour)) return std::nullopt;
    const auto widthOfLine = [](const Line& line) {
      int width = 0;
      for (const Run& run : line) width += run.width;
      return width;
    };
    int width = 0;
    for (const Line& line : lines) width = std::max(width, widthOfLine(line));
    if (width == 0) return std::nullopt;
    Image image({std::min(width, kMaxSide), std::min(lineSkip * static_cast<int>(lines.size()), kMaxSide)},
                engine::Color{0, 0, 0, 0});
    for (std::size_t index = 0; index < lines.size(); ++index) {
      int left = alignmentShare(align, width - widthOfLine(lines[index]));
      const int top = lineSkip * static_cast<int>(index);
      for (const Run& run : lines[index]) {
        if (left < image.size.width && top < image.size.height) draw(image, run, left, top, colours);
        left += run.width;
      }
    }
    return image;
  }

  Typesetter& typesetter;
  Face& own;
  int size;
  int lineSkip = 0;
  int ascent = 0;
  std::vector<Line> lines;
};

Typesetter::Typesetter() {
  TTF_Init();
}

Typesetter::~Typesetter() {
  faces_.clear();
  TTF_Quit();
}

std::optional<Image> Typesetter::set(const engine::TextRun& run) {
  if (run.text.empty() || run.size <= 0 || run.size > kMaxFontSize) return std::nullopt;
  Face* own = open({run.font}, run.size);
  if (!own) return std::nullopt;

  Setting setting(*this, *own, run.size);
  const std::string text = shortened(run.text);
  std::string_view rest = text;
  const int limit = run.wrapWidth > 0 ? std::min(run.wrapWidth, kMaxSide) : kMaxSide;
  while (static_cast<int>(setting.lines.size()) < kMaxLines) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view paragraph = rest.substr(0, end);
    if (paragraph.ends_with('\r')) paragraph.remove_suffix(1);
    setting.addParagraph(paragraph, limit);
    if (end == rest.size()) break;
    rest.remove_prefix(end + 1);
  }
  return setting.drawn(run.align, run.colourGlyphs);
}

Typesetter::Face* Typesetter::open(const FaceFile& file, int size) {
  const auto [entry, isNew] = faces_.try_emplace({file, size});
  if (isNew) {
    entry->second.font.reset(TTF_OpenFontIndex(file.path.c_str(), size, file.index));
    entry->second.colour = file.colour;
    // Text is drawn scaled, where hinting across would only make the spacing uneven.
    if (entry->second.font) TTF_SetFontHinting(entry->second.font.get(), TTF_HINTING_LIGHT);
  }
  return entry->second.font ? &entry->second : nullptr;
}

// The text's own font first, unless the desktop has the character in colour and it is an emoji; then the
// faces already open at that size, and then whichever the desktop would take. A character that none has is
// left to the own font, which shows that it lacks it.
Typesetter::Face* Typesetter::faceFor(std::string_view character, Face& own, int size) {
  const std::u32string codes = base::utf8::decode(character);
  const char32_t lead = codes.front();
  if (lead < 0x80) return &own;
  if (isEmoji(codes)) {
    if (const auto file = desktop_.faceFor(lead, true); file && file->colour) {
      if (Face* face = open(*file, size)) return face;
    }
  }
  if (TTF_GlyphIsProvided32(own.font.get(), lead)) return &own;
  // Asking the desktop takes far longer than asking a face, and a text in one script needs one face.
  for (auto& [key, face] : faces_) {
    if (key.second == size && !face.colour && face.font && TTF_GlyphIsProvided32(face.font.get(), lead))
      return &face;
  }
  if (const auto file = desktop_.faceFor(lead, false)) {
    if (Face* face = open(*file, size)) return face;
  }
  return &own;
}

}  // namespace platform
