// Measures text with Pango and turns it into outlines. Lengths are in ems. Use one on one thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bake/core/Image.h"

namespace bake::paint {

class Typeface {
public:
  struct Letter {
    std::string text;
    double x = 0;
    double advance = 0;
  };

  // Outlines are drawn at this many units to the em, from the start of the baseline.
  static constexpr double kOutlineUnits = 256;

  // `description` is in Pango's form, such as "Roboto Slab Bold"; `spacing` is added between letters.
  explicit Typeface(const std::string& description, double spacing = 0);
  ~Typeface();

  double capHeight() const;
  double width(const std::string& line) const;
  // How far the ink reaches below the baseline.
  double descent(const std::string& line) const;
  bool covers(const std::string& text) const;
  std::vector<Letter> letters(const std::string& line) const;
  std::string outline(const std::string& line) const;

private:
  struct Layout;
  std::unique_ptr<Layout> layout_;
};

// A colour emoji without clear margins, with enough pixels to be shown `points` across.
Image emojiImage(const std::string& emoji, double points);

// The characters of a UTF-8 text.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(char32_t character);

}  // namespace bake::paint
