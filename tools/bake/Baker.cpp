/*
 * Plans a bake as a list of jobs, runs them in parallel in two rounds, and finishes the output
 * only if no error was noted. The first round makes the single files and paints the frames of
 * sheets into the cache; the second packs those frames and writes the frame index. Sounds, fonts,
 * pictures and sheets go by a key hashed from their inputs, so unchanged ones need not be made
 * again. Jobs refer to recipes, sheet members and the catalog in place, so none of these may move
 * or go before the jobs have run.
 */
#include "bake/Baker.h"

#include <algorithm>

#include <fmt/core.h>

#include "bake/CodeHashes.h"
#include "bake/Games.h"
#include "bake/Json.h"
#include "bake/Particles.h"
#include "bake/core/Disk.h"
#include "bake/core/Parallel.h"
#include "bake/layout/Layout.h"

namespace bake {
namespace {

constexpr const char* kProjectFile = "res/project.yaml";
constexpr const char* kFrameEntry = "frame";

// The key covers the maker's code, the recipe and whatever else the maker says it reads, so a
// change in any of them leads to another key. It is computed inside the jobs, where a missing
// maker becomes an error at the recipe's own place.
std::string keyOf(const Recipe& recipe, const Maker* maker, std::string_view code) {
  if (!maker) throw Error(recipe.where, fmt::format("this baker cannot make {}", recipe.name));
  Hash hash;
  hash.add(code).add(recipe.name).addValue(recipe.params);
  maker->addInputs(recipe, hash);
  return hash.key();
}

}  // namespace

Baker::Baker(BakeOptions options)
    : options_(std::move(options)),
      sources_(options_.source),
      cache_(options_.cache),
      output_(options_.output) {}

BakeResult Baker::run(const MakersFactory& makeMakers) {
  // Taken before the recipes are read, so a source edited during the bake gives the next run a
  // different stamp.
  const std::string stamp = stampOfSources();
  if (output_.isCurrent(stamp)) return {};

  // A theme that lacks a row would set off errors in every recipe that paints from it; its own line says why.
  errors_.attempt({kGameList}, [this] { checkGameTables(sources_, errors_); });
  if (errors_.any()) return {errors_.lines()};

  // Errors noted from here on do not end the run by themselves; the other recipes are still tried,
  // so that one bake reports as many faults as it can.
  recipes_ = Recipes::read(sources_, errors_);
  const Catalog catalog(recipes_, errors_);
  // So are the pictures that a theme's row names by prefix, which only the recipes know.
  bool themesWhole = true;
  errors_.attempt({kGameList},
                  [&] { themesWhole = checkGamePictures(sources_, recipes_, catalog, errors_); });
  if (!themesWhole) return {errors_.lines()};
  if (!errors_.attempt({"art"}, [&] { makers_ = makeMakers(sources_, recipes_); })) return {errors_.lines()};

  // The slowest jobs go first, so that the cores finish together.
  errors_.attempt({kGameList}, [this] { gamesOfFiles_ = gamesOfFiles(sources_); });
  planFiles(recipes_.sounds, makers_.sounds.get(), code::kSounds);
  planFiles(recipes_.fonts, makers_.fonts.get(), code::kPictures);
  planPictures();
  planParticles(catalog);
  planDocuments(catalog);
  planTrueTypeFont(options_.trueTypeFont, kTrueTypeFont);
  planTrueTypeFont(options_.boldTrueTypeFont, kBoldTrueTypeFont);
  // The second round packs each sheet and writes the frame index.
  jobsPlanned_ = jobs_.size() + sheets_.size() + 1;
  runJobs();

  // Only now does each painted frame have its key, which the sheets are planned and hashed from.
  planSheets();
  jobs_.push_back({{"art"}, [this] { writeFrameIndex(); }});
  runJobs();
  // Last of all, since it lists the files that the two rounds have put out.
  errors_.attempt({kProjectFile}, [this] { writeManifest(); });

  if (errors_.any()) {
    output_.abandon();
  } else {
    output_.finish(stamp);
  }
  return {errors_.lines(), output_.writtenCount()};
}

std::string Baker::stampOfSources() const {
  Hash hash;
  hash.add(code::kAll).add(options_.trueTypeFont.string()).add(options_.boldTrueTypeFont.string());
  for (const char* folder : {"res", "art"}) {
    // The path is hashed with the text, so that renaming a file changes the stamp too.
    for (const std::string& path : sources_.list(folder)) hash.add(path).add(sources_.text(path));
  }
  return hash.key();
}

void Baker::runJobs() {
  // An error is caught within its own job and the others go on. `progress` is called from several
  // workers, perhaps at once, so it must bear that, and its counts may arrive out of order.
  inParallel(jobs_.size(), [this](size_t index) {
    errors_.attempt(jobs_[index].where, jobs_[index].work);
    if (options_.progress) options_.progress(++jobsDone_, jobsPlanned_);
  });
  jobs_.clear();
}

template <class Make>
auto Baker::madeFor(const Recipe& recipe, Make&& make) const {
  const auto game = gamesOfFiles_.find(recipe.name);
  if (game == gamesOfFiles_.end()) return make();
  try {
    return make();
  } catch (const Error& error) {
    // The error's own place is kept if it names a file, otherwise the recipe's is used. The
    // message then begins like "game 12: ".
    throw Error(error.where.file.empty() ? recipe.where : error.where,
                fmt::format("game {}: {}", game->second, error.what()));
  }
}

void Baker::planFiles(const std::vector<Recipe>& recipes, const FileMaker* maker, std::string_view code) {
  for (const Recipe& recipe : recipes) {
    jobs_.push_back({recipe.where, [this, &recipe, maker, code] {
                       // The recipe is made only when neither the output nor the cache has its
                       // key.
                       bakeFile(keyOf(recipe, maker, code),
                                [&] { return madeFor(recipe, [&] { return maker->make(recipe); }); });
                     }});
  }
}

void Baker::planPictures() {
  for (const Recipe& recipe : recipes_.pictures) {
    if (recipe.sheet.empty()) {
      jobs_.push_back({recipe.where, [this, &recipe] { bakePicture(recipe); }});
    } else {
      sheets_[recipe.sheet].push_back({&recipe});
    }
  }
  // A separate loop, because the jobs keep references to the members, and adding another member to
  // a list could move those already in it.
  for (auto& [path, members] : sheets_) {
    for (SheetMember& frame : members) {
      jobs_.push_back({frame.recipe->where, [this, &frame] {
                         const std::string key =
                             keyOf(*frame.recipe, makers_.pictures.get(), code::kPictures);
                         // Asking first spares reading and unpacking a frame that is not needed
                         // until its sheet is packed.
                         if (!cache_.has(key)) cache_.fetch(key, [&] { return paintFrame(*frame.recipe); });
                         // Set last, so an empty key marks a frame that failed. Each job writes to
                         // its own member alone and needs no lock.
                         frame.key = key;
                       }});
    }
  }
}

void Baker::planParticles(const Catalog& catalog) {
  for (const Recipe& recipe : recipes_.particles) {
    jobs_.push_back({recipe.where, [&] {
                       // Written without a key, so particles are compiled anew in each bake that
                       // gets this far.
                       output_.write(recipe.name,
                                     madeFor(recipe, [&] { return compileParticles(recipe, catalog); }));
                     }});
  }
}

void Baker::planDocuments(const Catalog& catalog) {
  for (const std::string& path : sources_.list("res")) {
    if (path == kProjectFile) continue;
    // The path is copied into the job, which runs after this loop has ended.
    jobs_.push_back({{internFileName(path)}, [this, path, &catalog] { bakeDocument(path, catalog); }});
  }
}

void Baker::planSheets() {
  for (auto& sheet : sheets_) {
    // A frame that failed has been reported, and has no key.
    if (std::ranges::any_of(sheet.second, &std::string::empty, &SheetMember::key)) continue;
    jobs_.push_back(
        {sheet.second.front().recipe->where, [this, &sheet] { bakeSheet(sheet.first, sheet.second); }});
  }
}

void Baker::bakeFile(const std::string& key, const std::function<Files()>& make) {
  // The output is asked first, then the cache, and `make` runs only if both lack the key. Every
  // file written is filed under that key.
  if (output_.keep(key)) return;
  for (const auto& [path, bytes] : cache_.fetch(key, make)) output_.write(path, bytes, key);
}

void Baker::bakePicture(const Recipe& recipe) {
  bakeFile(keyOf(recipe, makers_.pictures.get(), code::kPictures), [&] {
    const Image image = makers_.pictures->paint(recipe);
    return Files{{recipe.name, recipe.name.ends_with(".jpg") ? encodeJpeg(image) : encodePng(image)}};
  });
}

void Baker::bakeSheet(const std::string& path, std::vector<SheetMember>& members) {
  Hash hash;
  hash.add(code::kSheets).add(path);
  // The frames' keys stand for their pixels, so an unchanged sheet is recognised without loading
  // any of them.
  for (const SheetMember& frame : members) hash.add(frame.key).add(frame.recipe->where.file);
  const std::string key = hash.key();
  if (output_.keep(key)) return;

  for (SheetMember& frame : members) {
    // The first round has stored this frame; it is painted again only if its entry can no longer
    // be read.
    const Files entry = cache_.fetch(frame.key, [&] { return paintFrame(*frame.recipe); });
    frame.frame = Frame::deserialize(entry.at(kFrameEntry));
  }
  for (const auto& [file, bytes] : buildSheet(path, members, cache_)) output_.write(file, bytes, key);
  // Lets go of the frames as soon as their sheet is written, instead of holding those of all
  // sheets to the end.
  members.clear();
}

Files Baker::paintFrame(const Recipe& recipe) const {
  return {{kFrameEntry, Frame::trim(makers_.pictures->paint(recipe)).serialize()}};
}

void Baker::bakeDocument(const std::string& path, const Catalog& catalog) {
  if (!path.ends_with(".yaml")) throw Error({}, "only layouts and tables, in .yaml files, belong in res/");
  const std::string baked = std::filesystem::path(bakedPath(path)).replace_extension(".json");
  const bool isForServer = path.starts_with("res/server/");
  // Tables are those under res/server/ or in a `dat` folder; all else is a layout. Mentions of
  // resources are checked in the game's tables but not in the server's. A layout that does not
  // compile writes nothing.
  if (isForServer || path.find("/dat/") != path.npos) {
    const Value table = sources_.table(path);
    if (!isForServer) catalog.checkMentions(table);
    output_.write(baked, toJson(table));
  } else if (const auto layout = compileLayout(path, sources_, catalog, errors_)) {
    output_.write(baked, toJson(*layout));
  }
}

void Baker::planTrueTypeFont(const std::filesystem::path& source, const std::string& name) {
  // Holds copies of the path and the name, since it runs after this method has returned.
  const auto copy = [this, source, name] {
    const auto font = readFile(source);
    if (!font) throw Error({}, fmt::format("cannot read {}", source.string()));
    output_.write(name, *font);
  };
  jobs_.push_back({{name}, copy});
}

void Baker::writeFrameIndex() {
  Value::Map index;
  for (const Recipe& recipe : recipes_.pictures) {
    // A picture that is a file of its own is left out, as it is found without a sheet.
    if (!recipe.sheet.empty()) index.push_back({recipe.name, recipe.sheet});
  }
  output_.write("frames.json", toJson(index));
}

void Baker::writeManifest() {
  const Value project = sources_.yaml(kProjectFile);
  project.checkKeys({"version", "packageUrl", "remoteManifestUrl"});
  Value::Map assets;
  for (const auto& [path, file] : output_.files()) {
    // Files for the server are baked with the rest but not listed among the game's assets.
    if (path.starts_with("server/")) continue;
    assets.push_back({path, Value::Map{member("size", double(file.size)), member("sha256", file.sha256)}});
  }
  // The version must be given; either address may be missing and is then written as empty text.
  const Value::Map manifest{member("version", project.required("version").text()),
                            member("packageUrl", project["packageUrl"].textOr("")),
                            member("remoteManifestUrl", project["remoteManifestUrl"].textOr("")),
                            member("assets", assets)};
  output_.write("project.manifest", toJson(manifest));
}

}  // namespace bake
