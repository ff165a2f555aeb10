/*
 * Builds the table of functions that painter formulas may call. paintFunctions() wraps each body
 * with define(), which checks the number of arguments first, so the bodies can index args without
 * checking again. Pictures and emoji come out as a map of a data URI and a size in points, ready
 * for an SVG attribute.
 */
#include "bake/paint/PaintFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/core.h>

#include "bake/paint/SvgWriter.h"
#include "bake/paint/Typeface.h"
#include "bake/paint/Words.h"

namespace bake::paint {
namespace {

using Args = const Value::List&;

// star(x, y, outer, inner, points): the corners of a star with one point straight up.
Value star(Args args) {
  const int corners = 2 * args[4].integer();
  Value::List coordinates;
  for (int corner = 0; corner < corners; ++corner) {
    // Even corners take the outer radius (args[2]) and odd ones the inner (args[3]). star(0, 0,
    // 10, 4, 5) has 10 corners 36 degrees apart, the first at 0, -10, because y grows downwards.
    const double angle = 2 * std::numbers::pi * corner / corners, radius = args[2 + corner % 2].number();
    coordinates.emplace_back(args[0].number() + radius * std::sin(angle));
    coordinates.emplace_back(args[1].number() - radius * std::cos(angle));
  }
  return coordinates;
}

Value replace(Args args) {
  std::string text = spelled(args[0]);
  const std::string& from = args[1].text();
  const std::string to = spelled(args[2]);
  // An empty `from` is found at every position, so the loop would never end.
  if (from.empty()) return text;
  // The search goes on behind the inserted text, so replacing "a" by "aa" comes to an end.
  for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

Value clamp(Args args) {
  // If the limits are crossed, the upper one wins: clamp(5, 8, 3) is 3.
  return std::min(std::max(args[0].number(), args[1].number()), args[2].number());
}

// What a motif is: "layer", "emoji", "picture", "painter" or, failing those, "icon".
std::string kindOf(const Value& motif, const Painters& painters) {
  if (motif.isMap()) return "layer";
  const std::string& name = motif.text();
  // Multi-byte characters make the two lengths differ, so a name beyond plain ASCII is an emoji,
  // even one that ends in .png.
  if (decodeUtf8(name).size() != name.size()) return "emoji";
  if (isPictureName(name)) return "picture";
  return painters.contains(name) ? "painter" : "icon";
}

Value embedded(const Image& image) {
  return Value::Map{{Value("href"), dataUri(image)},
                    {Value("width"), double(image.width) / kPixelsPerPoint},
                    {Value("height"), double(image.height) / kPixelsPerPoint}};
}

}  // namespace

bool isPictureName(std::string_view name) {
  return name.ends_with(".png") || name.ends_with(".jpg");
}

Functions paintFunctions(const Palette& palette, const Painters& painters, PictureSource pictures) {
  Functions functions;
  const auto define = [&](const std::string& name, size_t count, const Function& function) {
    // Copies the name, the count and the function, since the wrapper outlives this call.
    functions[name] = [=](Args args) {
      if (args.size() != count) throw PaintError(fmt::format("{}() takes {} arguments", name, count));
      return function(args);
    };
  };
  const auto color = [&palette](const Value& name) { return palette.color(spelled(name)); };

  define("clamp", 3, clamp);
  define("star", 5, star);
  define("replace", 3, replace);
  define("words", 1, [](Args a) -> Value { return words(a[0]); });
  define("fail", 1, [](Args a) -> Value { throw PaintError(a[0].text()); });
  // The amount is a fraction here, so shade("gold", 0.3) equals "gold+30".
  define("shade", 2, [=](Args a) -> Value { return color(a[0]).shaded(a[1].number()).hex(); });
  define("mix", 3, [=](Args a) -> Value { return color(a[0]).mixed(color(a[1]), a[2].number()).hex(); });
  define("hue", 2, [=](Args a) -> Value { return color(a[0]).hueTurned(a[1].number()).hex(); });
  define("rgb", 1, [=](Args a) -> Value {
    const Rgb rgb = color(a[0]);
    return Value::List{rgb.red, rgb.green, rgb.blue};
  });
  define("palette", 2, [&palette](Args a) { return palette.entry(a[0].text(), a[1].text()); });
  define("kindOf", 1, [&painters](Args a) -> Value { return kindOf(a[0], painters); });
  define("emoji", 2, [](Args a) { return embedded(emojiImage(a[0].text(), a[1].number())); });
  define("picture", 1, [source = std::move(pictures)](Args a) { return embedded(source(a[0].text())); });
  return functions;
}

}  // namespace bake::paint
