/*
 * Reads the YAML files under art/ and flattens them into lists of recipes, one list for each
 * section. Each file is read on its own, in parallel: its defaults go under each entry, the entry
 * is multiplied into copies, and each copy yields a recipe for each of its names. The results are
 * then merged on one thread in the order of the sorted paths, so which of two equal names wins
 * does not depend on timing.
 */
#include "bake/core/Recipes.h"

#include <algorithm>

#include <fmt/core.h>

#include "bake/core/Expand.h"
#include "bake/core/Parallel.h"

namespace bake {
namespace {

// Ties a key of the recipe file to the list that its entries go to. `list` is a pointer to a
// member, so the same row serves the recipes of one file and the merged ones.
struct Section {
  std::string_view key;
  std::vector<Recipe> Recipes::*list;
  std::vector<std::string_view> endings;
  bool holdsPictures = false;
};

// The order matters when merging: a name in an earlier section wins over the same name in a later
// one. The empty ending of the showcase fits every name.
const std::vector<Section> kSections = {
    {"pictures", &Recipes::pictures, {".png", ".jpg"}, true},
    {"showcase", &Recipes::showcase, {""}, true},
    {"fonts", &Recipes::fonts, {".fnt"}},
    {"particles", &Recipes::particles, {".plist"}},
    {"sounds", &Recipes::sounds, {".mp3"}},
};

bool isRecipeFile(const std::string& path) {
  return path != "art/palette.yaml" && !path.starts_with("art/painters/");
}

// "base2" is gres/img/base2.plist, and "solt1/solt" is gres/solt1/img/solt.plist.
std::string sheetPath(const std::string& sheet) {
  // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the folder part is empty.
  const size_t name = sheet.rfind('/') + 1;
  return fmt::format("gres/{}img/{}.plist", sheet.substr(0, name), sheet.substr(name));
}

// A section's defaults stand under its name. The rest are for the pictures, or for the file's only section.
Value defaultsFor(const Section& section, const Value& file) {
  // With defaults {size: 3, fonts: {size: 5}} in a file of pictures and fonts, pictures get size 3
  // and fonts size 5. The section names are taken out of the general part, or `fonts` would itself
  // become a parameter of each picture.
  std::vector<std::string_view> keys;
  for (const Section& each : kSections) keys.push_back(each.key);
  const bool isAlone = std::ranges::count_if(keys, [&](std::string_view key) { return file.has(key); }) == 1;
  const Value general = section.holdsPictures || isAlone ? file["defaults"].without(keys) : Value();
  return general.overlaidBy(file["defaults"][section.key]);
}

// A name with a slash is already a path, and folders do not apply to it. Otherwise there is one
// name for each folder: "a.png" with folder x and folders [y] gives gres/x/a.png and gres/y/a.png.
// With no folder the bare name stays, which for a picture means a frame.
std::vector<std::string> namesOf(const std::string& name, const Value& params) {
  if (name.find('/') != name.npos) return {bakedPath(name)};
  std::vector<std::string> names;
  if (params["folder"]) names.push_back(fmt::format("gres/{}/{}", params["folder"].text(), name));
  for (const Value& folder : params["folders"].items()) {
    names.push_back(fmt::format("gres/{}/{}", folder.text(), name));
  }
  return names.empty() ? std::vector{name} : names;
}

void checkName(const Recipe& recipe, const Section& section) {
  const auto fail = [&](std::string_view fault) {
    throw Error(recipe.where, fmt::format("{} {}", recipe.name, fault));
  };
  if (std::ranges::none_of(section.endings, [&](auto ending) { return recipe.name.ends_with(ending); })) {
    fail(fmt::format("must end in {}", section.endings.front()));
  }
  // Two dots anywhere disqualify a path, so that a name cannot climb out of the baked folder.
  const bool isFile = (recipe.name.starts_with("gres/") || recipe.name.starts_with("Default/")) &&
                      recipe.name.find("..") == std::string::npos;
  if (isFile || !recipe.sheet.empty() || section.list == &Recipes::showcase) return;
  fail(section.holdsPictures ? "needs a sheet, or a path under gres/"
                             : "needs a folder, or a path under gres/");
}

// An entry's key is expanded anew for each copy, so that the copies can get different names.
void readEntry(const Value::Entry& entry, const Value& defaults, const Scope& scope, const Section& section,
               Recipes& recipes) {
  // The defaults are laid under the entry before copiesOf looks at it, so what they say about
  // copies counts too.
  const Value source = defaults.overlaidBy(entry.value);
  for (const Scope& copy : copiesOf(source, scope)) {
    const Where where = entry.key.where();
    const Value params = expand(withoutControls(source), copy).placedAt(where);
    for (const std::string& name : namesOf(expand(entry.key, copy).text(), params)) {
      // These keys have done their work in the name and the sheet, or are mere remarks, so the
      // maker does not see them.
      Recipe recipe{name, params.without({"sheet", "folder", "folders", "note"}), where};
      // Only a bare name can be a frame. A picture with a path is a file of its own, and a sheet
      // from the defaults is ignored for it.
      const bool isFrame = section.holdsPictures && name.find('/') == name.npos;
      if (isFrame && params["sheet"]) recipe.sheet = sheetPath(params["sheet"].text());
      checkName(recipe, section);
      (recipes.*section.list).push_back(std::move(recipe));
    }
  }
}

void readFile(const Value& file, const Sources& sources, Recipes& recipes, Errors& errors) {
  // An unknown key throws before any entry is read, so the whole file is given up. A fault inside
  // an entry, below, costs only that entry.
  file.checkKeys({"vars", "defaults", "pictures", "showcase", "fonts", "particles", "sounds"});
  const Scope scope = withVars(file["vars"], Scope(sources));
  for (const Section& section : kSections) {
    const Value defaults = defaultsFor(section, file);
    for (const Value::Entry& entry : file[section.key].entries()) {
      errors.attempt(entry.key.where(), [&] { readEntry(entry, defaults, scope, section, recipes); });
    }
  }
}

}  // namespace

Recipes Recipes::read(const Sources& sources, Errors& errors) {
  std::vector<std::string> paths = sources.list("art", ".yaml");
  std::erase_if(paths, std::not_fn(isRecipeFile));
  // Sized beforehand so that each worker fills its own slot without a lock.
  std::vector<Recipes> files(paths.size());
  inParallel(paths.size(), [&](size_t index) {
    errors.attempt({internFileName(paths[index])},
                   [&] { readFile(sources.yaml(paths[index]), sources, files[index], errors); });
  });

  Recipes all;
  // Shared by all the sections, so a name may not be used twice even for different kinds of
  // things. The first definition is kept and each later one reported.
  std::map<std::string, Where> defined;
  for (const Section& section : kSections) {
    for (const Recipes& file : files) {
      for (const Recipe& recipe : file.*section.list) {
        const auto [first, isNew] = defined.emplace(recipe.name, recipe.where);
        if (isNew) {
          (all.*section.list).push_back(recipe);
        } else {
          errors.add(recipe.where,
                     fmt::format("{} is already defined at {}", recipe.name, first->second.describe()));
        }
      }
    }
  }
  return all;
}

// The result points into this object's lists, and is valid only while they are unchanged.
const Recipe* Recipes::findPicture(std::string_view name) const {
  const std::string path = bakedPath(std::string(name));
  for (const auto* list : {&pictures, &showcase}) {
    if (const auto found = std::ranges::find(*list, path, &Recipe::name); found != list->end())
      return &*found;
  }
  return nullptr;
}

std::string bakedPath(const std::string& path) {
  constexpr std::string_view kRoot = "res/";
  return path.starts_with(kRoot) ? path.substr(kRoot.size()) : path;
}

}  // namespace bake
