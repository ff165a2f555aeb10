/*
 * Makes a single studio, which paints the pictures and is also passed to the font maker; the sound
 * maker takes neither sources nor recipes.
 */
#include "bake/AllMakers.h"

#include "bake/paint/FontMaker.h"
#include "bake/sound/SoundMaker.h"

namespace bake {

Makers allMakers(const Sources& sources, const Recipes& recipes) {
  const auto studio = std::make_shared<const paint::Studio>(sources, recipes);
  Makers makers;
  makers.pictures = studio;
  makers.fonts = std::make_shared<paint::FontMaker>(studio);
  makers.sounds = std::make_shared<SoundMaker>();
  return makers;
}

}  // namespace bake
