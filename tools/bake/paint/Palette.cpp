/*
 * Turns descriptions of colours and gradients into numbers and does the colour arithmetic. color()
 * peels off shade suffixes by calling itself, then looks the rest up in the palette or reads it as
 * hex; ramp() calls it for its stops. Channels stay doubles throughout and are rounded only in
 * hex().
 */
#include "bake/paint/Palette.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include <fmt/core.h>

#include "bake/paint/Words.h"

namespace bake::paint {
namespace {

template <typename Function>
Rgb eachChannel(Rgb color, Function change) {
  return {change(color.red), change(color.green), change(color.blue)};
}

std::optional<Rgb> parseHex(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7)) return std::nullopt;
  unsigned bits = 0;
  const char* end = text.data() + text.size();
  if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
  const unsigned width = text.size() == 4 ? 4 : 8, full = (1U << width) - 1;
  const auto channel = [&](unsigned place) {
    // "#f80" is read four bits at a time, giving 15/15, 8/15 and 0/15, the same colour as
    // "#ff8800".
    return static_cast<double>((bits >> (place * width)) & full) / full;
  };
  return Rgb{channel(2), channel(1), channel(0)};
}

}  // namespace

std::string Rgb::hex() const {
  // mixed() and hueTurned() can leave the range 0 to 1, so channels are clamped here.
  const auto byte = [](double channel) { return std::lround(std::clamp(channel, 0.0, 1.0) * 255); };
  return fmt::format("#{:02x}{:02x}{:02x}", byte(red), byte(green), byte(blue));
}

Rgb Rgb::mixed(Rgb other, double share) const {
  return {std::lerp(red, other.red, share), std::lerp(green, other.green, share),
          std::lerp(blue, other.blue, share)};
}

// Strong channels move first towards white and last towards black, as under coloured light: gold darkens to
// amber rather than to mud.
Rgb Rgb::shaded(double amount) const {
  const double step = std::min(std::abs(amount), 1.0);
  // The floor of 0.01 keeps black from dividing by zero.
  const double peak = std::max({red, green, blue, 0.01});
  return eachChannel(*this, [&](double channel) {
    // The exponent runs from 0.8 for the strongest channel to 1.9 for an absent one, so weak
    // channels fade faster. At -0.5, (1, 0.5, 0) becomes about (0.57, 0.15, 0).
    if (amount < 0) return channel * std::pow(1 - step, 1.9 - 1.1 * std::pow(channel / peak, 2.5));
    return 1 - (1 - channel) * std::pow(1 - step, 0.7 + 1.1 * channel / peak);
  });
}

Rgb Rgb::hueTurned(double degrees) const {
  const double angle = degrees * std::numbers::pi / 180;
  const double shared = (1 - std::cos(angle)) / 3, swing = std::sin(angle) / std::numbers::sqrt3;
  // The colour turns about the grey axis. The three weights add up to 1, so greys stay as they
  // are; at 120 degrees they are 0, 0 and 1, which turns red into green.
  const double own = std::cos(angle) + shared, next = shared - swing, previous = shared + swing;
  return {red * own + green * next + blue * previous, green * own + blue * next + red * previous,
          blue * own + red * next + green * previous};
}

Rgb Palette::color(std::string_view name) const {
  // The last sign is split off first, so suffixes apply from left to right: "gold+30-10" is
  // lightened, then darkened. A colour's own name can hold neither sign.
  if (const auto sign = name.find_last_of("+-"); sign != std::string_view::npos) {
    const Value amount = Value::parse(std::string(name.substr(sign + 1)), {});
    if (!amount.isNumber()) throw PaintError(fmt::format("\"{}\" is not a colour", name));
    const double percent = amount.number();
    return color(name.substr(0, sign)).shaded((name[sign] == '+' ? percent : -percent) / 100);
  }
  const Value* named = find("colors", name);
  if (const auto rgb = parseHex(named ? named->text() : std::string(name))) return *rgb;
  throw PaintError(fmt::format("\"{}\" is not a colour", name));
}

std::vector<GradientStop> Palette::ramp(std::string_view description) const {
  const Value* named = find("ramps", description);
  const auto pieces = split(named ? named->text() : std::string(description), ',');
  if (pieces.size() < 2) {
    const Rgb base = color(description);
    return {{0, base.shaded(0.35)}, {0.45, base}, {1, base.shaded(-0.4)}};
  }
  std::vector<GradientStop> stops;
  for (const std::string& piece : pieces) {
    Value::List parts = words(piece);
    // Stops are spread evenly unless they give an offset: three pieces get 0, 0.5 and 1. A single
    // piece has returned above, so the divisor is at least 1.
    GradientStop stop{.offset = static_cast<double>(stops.size()) / static_cast<double>(pieces.size() - 1)};
    if (parts.size() > 1 && parts[0].isNumber()) {
      stop.offset = parts[0].number();
      parts.erase(parts.begin());
    }
    stop.color = color(parts[0].text());
    if (parts.size() > 1) stop.opacity = parts[1].number();
    stops.push_back(stop);
  }
  return stops;
}

const Value& Palette::entry(std::string_view section, std::string_view name) const {
  if (const Value* found = find(section, name)) return *found;
  throw PaintError(fmt::format("the palette has no \"{}\" among its {}", name, section));
}

const Value* Palette::find(std::string_view section, std::string_view name) const {
  const Value& found = sections_[section][name];
  // An entry that tests false counts as missing: color() and ramp() then read the text itself, and
  // entry() throws.
  return found ? &found : nullptr;
}

}  // namespace bake::paint
