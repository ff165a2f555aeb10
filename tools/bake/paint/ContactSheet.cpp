/*
 * Chooses recipes by pattern, paints them in parallel, and sets them out in rows inside one SVG
 * document, which is then rendered as a single image. Every picture travels from choice to layout
 * in a Proof; one whose painting failed keeps an empty address and is passed over. The layout has
 * to wait for all the paintings, since it depends on their sizes.
 */
#include "bake/paint/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>
#include <fnmatch.h>

#include "bake/core/Parallel.h"
#include "bake/paint/Canvas.h"
#include "bake/paint/FontMaker.h"
#include "bake/paint/SvgWriter.h"
#include "bake/paint/Words.h"

namespace bake::paint {
namespace {

// In pixels.
constexpr int kSheetWidth = 2000;
constexpr int kGap = 14;
constexpr int kLabelHeight = 20;
// An estimate for spacing; labels are not measured.
constexpr int kLabelLetterWidth = 7;

struct Proof {
  Recipe recipe;
  std::string uri;
  int width = 0;
  int height = 0;
};

bool matches(const Recipe& recipe, const std::string& pattern) {
  const auto fits = [&](std::string_view text) {
    // The slash put before both sides lets a pattern begin at any folder or at the very start:
    // "coin*" fits "ui/coin_gold" as well as "coin_gold". Without flags, * also runs across
    // slashes.
    return fnmatch(("*/" + pattern).c_str(), fmt::format("/{}", text).c_str(), 0) == 0;
  };
  return fits(recipe.name) || fits(recipe.where.file);
}

std::vector<Proof> choose(const Recipes& recipes, const std::vector<std::string>& patterns) {
  std::vector<Recipe> all = recipes.pictures;
  all.insert(all.end(), recipes.showcase.begin(), recipes.showcase.end());
  // A font becomes an ordinary picture by way of its sample.
  for (const Recipe& font : recipes.fonts) all.push_back({font.name, fontSample(font.params), font.where});
  std::vector<Proof> proofs;
  for (const std::string& pattern : patterns) {
    const size_t before = proofs.size();
    for (const Recipe& recipe : all) {
      // Proofs follow the order of the patterns, and a recipe that fits two of them appears twice.
      if (matches(recipe, pattern)) proofs.push_back({recipe});
    }
    if (proofs.size() == before) throw PaintError(fmt::format("no picture matches {}", pattern));
  }
  return proofs;
}

void develop(Proof& proof, const Studio& studio) {
  const Image image = studio.paint(proof.recipe);
  // Wide pictures shrink to the 1972 pixels between the margins, so one of 3944 is halved; none is
  // enlarged.
  const double scale = std::min(1.0, double(kSheetWidth - 2 * kGap) / image.width);
  proof.uri = dataUri(image);
  proof.width = int(image.width * scale);
  proof.height = int(image.height * scale);
}

std::string labelOf(const Recipe& recipe) {
  // Without a slash, rfind() gives npos, and adding 1 wraps it to 0, which keeps the whole name.
  std::string label = recipe.name.substr(recipe.name.rfind('/') + 1);
  // Either letter would break the SVG that the label is put into.
  std::erase_if(label, [](char letter) { return letter == '<' || letter == '&'; });
  return label;
}

}  // namespace

Image contactSheet(const Studio& studio, const Recipes& recipes, const std::vector<std::string>& patterns,
                   Errors& errors) {
  std::vector<Proof> proofs = choose(recipes, patterns);
  inParallel(proofs.size(), [&](size_t index) {
    // Each job writes to its own proof only, and the list does not grow meanwhile.
    errors.attempt(proofs[index].recipe.where, [&] { develop(proofs[index], studio); });
  });

  std::string body;
  int x = kGap, y = kGap, bottom = kGap;
  for (const Proof& proof : proofs) {
    if (proof.uri.empty()) continue;
    const std::string label = labelOf(proof.recipe);
    const int width = std::max(proof.width, int(label.size()) * kLabelLetterWidth);
    if (x + width + kGap > kSheetWidth) {
      x = kGap;
      // `bottom` lies below the tallest picture so far, so rows cannot overlap. A first picture
      // 300 high puts it at 14 + 20 + 300 + 14 = 348.
      y = bottom;
    }
    const std::string box = fmt::format(R"(x="{}" y="{}" width="{}" height="{}")", x, y + kLabelHeight,
                                        proof.width, proof.height);
    body += fmt::format(R"(<text x="{}" y="{}">{}</text><rect {} fill="#2b2447"/><image {} href="{}"/>)", x,
                        y + kLabelHeight - 5, label, box, box, proof.uri);
    x += width + kGap;
    bottom = std::max(bottom, y + kLabelHeight + proof.height + kGap);
  }
  Canvas canvas(kSheetWidth, bottom);
  canvas.drawSvg(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {} {}" fill="#b9b2d6" )"
                             R"(font-family="Roboto Condensed" font-size="15">)"
                             R"(<rect width="100%" height="100%" fill="#1c1733"/>{}</svg>)",
                             kSheetWidth, bottom, body));
  return canvas.image();
}

}  // namespace bake::paint
