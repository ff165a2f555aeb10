/*
 * Lays out a caption in a box and gives back outlines with SVG transforms. Setter measures in ems
 * first: wrapToFit() picks the line breaks and measure() fills widest_, width_ and height_. Then
 * set() fixes size_ and condense_, which bounds() and the add methods use to place the runs. This
 * order must stay, since each step reads fields that an earlier one set.
 */
#include "bake/paint/TextBlock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/core.h>

#include "bake/paint/Typeface.h"
#include "bake/paint/Words.h"

namespace bake::paint {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kShrinkStep = 0.96;

class Setter {
public:
  explicit Setter(const TextRequest& request)
      : request_(request),
        face_(request.typeface, request.spacing),
        cap_(face_.capHeight()),
        lines_(split(request.text, '\n')) {}

  TextBlock set() {
    if (lines_.empty()) return {.size = 1, .capHeight = cap_};
    if (request_.wrap) wrapToFit();
    measure();
    // Blank lines can have a width_ of zero, by which condense_ would be divided below.
    if (widest_ == 0) return {.size = 1, .capHeight = cap_};
    size_ = request_.shrink ? fittingSize() : request_.largestSize;
    // fittingSize() counts on squeezing down to `narrowest`; this squeezes only as far as needed.
    // With a box 100 wide, no margin, width_ 5 and narrowest 0.8, the size is at most 25 and
    // condense_ 0.8; if the height holds the size to 20, condense_ is 1.
    if (request_.shrink)
      condense_ = std::min(1.0, (request_.box.width / size_ - 2 * request_.margin) / width_);

    TextBlock block{.size = size_, .capHeight = cap_, .bounds = bounds()};
    for (std::size_t row = 0; row < lines_.size(); ++row) {
      const double baseline = block.bounds.y + (cap_ + static_cast<double>(row) * request_.leading) * size_;
      request_.arch == 0 ? addLine(block, lines_[row], baseline) : addArch(block, lines_[row], baseline);
    }
    return block;
  }

private:
  std::vector<std::string> wrapped(double room) const {
    std::vector<std::string> lines;
    for (const std::string& paragraph : split(request_.text, '\n')) {
      lines.emplace_back();
      for (const std::string& word : split(paragraph, ' ')) {
        // The first word of a line is taken even if it is wider than the room.
        if (lines.back().empty()) {
          lines.back() = word;
        } else if (face_.width(lines.back() + ' ' + word) <= room) {
          lines.back() += ' ' + word;
        } else {
          lines.push_back(word);
        }
      }
    }
    return lines;
  }

  void wrapToFit() {
    for (double size = request_.largestSize > 0 ? request_.largestSize : request_.box.height; size > 1;
         size *= kShrinkStep) {
      // Smaller letters give more room in ems, so the lines are broken afresh for each size. If no
      // size fits, the last breaks stay.
      lines_ = wrapped(request_.box.width / size - 2 * request_.margin);
      measure();
      if (fittingSize() >= size) return;
    }
  }

  void measure() {
    widest_ = 0;
    for (const std::string& line : lines_) widest_ = std::max(widest_, face_.width(line));
    width_ = widest_ + cap_ * std::abs(std::tan(request_.slant * kDegree));
    height_ = cap_ + static_cast<double>(lines_.size() - 1) * request_.leading;
    if (request_.arch == 0) return;
    const double half = std::abs(request_.arch) * kDegree / 2;
    // The letters reach half a capital beyond the circle; past a half circle, its diameter is the
    // widest part.
    width_ = 2 * (std::abs(radius()) + cap_ / 2) * std::sin(std::min(half, 90 * kDegree));
    height_ += sag();
  }

  // The arc is as long as the widest line: 3.14 ems over 180 degrees give a radius of about 1. A
  // negative arch gives a negative radius, and an arch of 0 must not get here.
  double radius() const { return widest_ / (request_.arch * kDegree); }
  double sag() const { return std::abs(radius()) * (1 - std::cos(request_.arch * kDegree / 2)); }

  double fittingSize() const {
    const double margins = 2 * request_.margin;
    const double size = std::min(request_.box.width / (width_ * request_.narrowest + margins),
                                 request_.box.height / (height_ + face_.descent(lines_.back()) + margins));
    return request_.largestSize > 0 ? std::min(size, request_.largestSize) : size;
  }

  // Capitals are what is aligned, so that captions side by side share a baseline; only a descender that would
  // leave the box lifts the text.
  Box bounds() const {
    const Box& box = request_.box;
    const double width = width_ * condense_ * size_, height = height_ * size_,
                 margin = request_.margin * size_;
    const double spare = box.height - 2 * margin - height;
    // With 10 points to spare, alignY 1 and a descender of 4 points, the top is at 6 rather than
    // 10.
    const double top = std::min(spare * request_.alignY, spare - face_.descent(lines_.back()) * size_);
    return {box.x + margin + (box.width - 2 * margin - width) * request_.alignX,
            box.y + margin + (request_.shrink ? top : spare * request_.alignY), width, height};
  }

  std::string letterForm() const {
    // As y grows downwards, a negative skew leans the tops to the right.
    return fmt::format("scale({:.6f}) skewX({})", size_ / Typeface::kOutlineUnits, -request_.slant);
  }

  void addLine(TextBlock& block, const std::string& line, double baseline) const {
    const double x = block.bounds.x + (widest_ - face_.width(line)) * condense_ * size_ * request_.alignX;
    block.runs.push_back({face_.outline(line), fmt::format("translate({:.3f} {:.3f}) scale({:.4f} 1) {}", x,
                                                           baseline, condense_, letterForm())});
  }

  // Each letter is turned about the centre of a circle that runs through the middles of the capitals.
  void addArch(TextBlock& block, const std::string& line, double baseline) const {
    // With a negative arch the middle of the line is its lowest point, sag() below the ends.
    const double middle = baseline + ((request_.arch < 0 ? sag() : 0) - cap_ / 2) * size_;
    const double centre = block.bounds.x + block.bounds.width / 2, half = face_.width(line) / 2;
    for (const Typeface::Letter& letter : face_.letters(line)) {
      // Lines share one radius, so a line half as wide as the widest spans half the angle.
      const double angle = (letter.x + letter.advance / 2 - half) / radius() / kDegree;
      block.runs.push_back(
          {face_.outline(letter.text),
           fmt::format(
               "translate({:.3f} {:.3f}) scale({:.4f} 1) rotate({:.3f} 0 {:.3f}) translate({:.3f} {:.3f}) {}",
               centre, middle, condense_, angle, radius() * size_, -face_.width(letter.text) / 2 * size_,
               cap_ / 2 * size_, letterForm())});
    }
  }

  const TextRequest& request_;
  // Must be declared before cap_, which is initialised from it.
  Typeface face_;
  double cap_;
  std::vector<std::string> lines_;
  double widest_ = 0;  // These three are in ems.
  double width_ = 0;
  double height_ = 0;
  double size_ = 0;
  double condense_ = 1;
};

}  // namespace

TextBlock setText(const TextRequest& request) {
  if (request.box.width <= 0 || request.box.height <= 0) {
    throw PaintError(fmt::format("there is no room for \"{}\"", request.text));
  }
  return Setter(request).set();
}

}  // namespace bake::paint
