/*
 * Gathers the names that the recipes will make and checks what documents refer to against them.
 * Faults are added to the shared errors instead of thrown, so that one pass finds them all. The
 * two sets do not change after the constructor, so jobs can read them at the same time.
 */
#include "bake/Catalog.h"

#include <algorithm>

#include <fmt/core.h>

namespace bake {
namespace {

bool looksLikeResource(std::string_view text) {
  const auto endings = {".png", ".jpg", ".fnt", ".plist", ".mp3"};
  return std::ranges::any_of(endings, [&](const char* ending) { return text.ends_with(ending); });
}

}  // namespace

Catalog::Catalog(const Recipes& recipes, Errors& errors)
    : files_{kTrueTypeFont, kBoldTrueTypeFont}, errors_(errors) {
  for (const auto* list : {&recipes.pictures, &recipes.fonts, &recipes.particles, &recipes.sounds}) {
    for (const Recipe& recipe : *list) {
      // A picture on a sheet is known as a frame, and only its sheet counts as a file.
      if (!recipe.sheet.empty()) frames_.insert(recipe.name);
      files_.insert(recipe.sheet.empty() ? recipe.name : recipe.sheet);
    }
  }
}

std::string Catalog::picture(const Value& reference) const {
  // A frame is matched by its name exactly as written; only other references are turned into baked
  // paths.
  if (frames_.contains(reference.text())) return reference.text();
  return file(reference, reference.text().ends_with(".jpg") ? ".jpg" : ".png");
}

std::string Catalog::file(const Value& reference, std::string_view ending) const {
  std::string path = bakedPath(reference.text());
  if (!path.ends_with(ending)) {
    errors_.add(reference.where(), fmt::format("expected a {} file, found '{}'", ending, path));
  } else if (!files_.contains(path)) {
    noteMissing(reference);
  }
  // The path is returned even after a fault, so that the caller can go on and find more.
  return path;
}

void Catalog::checkMentions(const Value& table) const {
  if (table.isList()) {
    for (const Value& item : table.items()) checkMentions(item);
  } else if (table.isMap()) {
    for (const Value::Entry& entry : table.entries()) checkMentions(entry.value);
  } else if (table.isText() && looksLikeResource(table.text()) && !makes(bakedPath(table.text()))) {
    // Only text with a resource's ending is taken for a mention; a plain word such as "red"
    // passes.
    noteMissing(table);
  }
}

bool Catalog::makes(const std::string& mention) const {
  if (frames_.contains(mention) || files_.contains(mention)) return true;
  // The slash makes the match begin at a whole name: "a.png" finds "gui/a.png" but not
  // "gui/ba.png".
  const std::string tail = mention.starts_with('/') ? mention : "/" + mention;
  return std::ranges::any_of(files_, [&](const std::string& path) { return path.ends_with(tail); });
}

void Catalog::noteMissing(const Value& reference) const {
  errors_.add(reference.where(), fmt::format("no recipe makes {}", reference.text()));
}

}  // namespace bake
