/*
 * Makes the jobs that decide whether a fetched update may take over from the installed files. One
 * set of jobs loads each changed file as its kind; the other looks up the names given by the files
 * of the whole set, changed or not. The jobs hold copies of what they need or share it among
 * themselves, so they may outlast the UpdatedSet that made them.
 */
#include "platform/assets/UpdatedSet.h"

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include <fmt/core.h>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Names.h"
#include "platform/system/Files.h"
#include "platform/video/Image.h"
#include "platform/video/Typesetter.h"

namespace platform {
namespace {

constexpr int kProbeFontSize = 16;

std::string_view nameOf(engine::AssetKind kind) {
  using enum engine::AssetKind;
  switch (kind) {
    case Layout: return "a layout";
    case Table: return "a table";
    case FrameIndex: return "a frame index";
    case SpriteSheet: return "a sprite sheet";
    case ParticleEffect: return "a particle effect";
    case BitmapFont: return "a bitmap font";
    case Picture: return "a picture";
    case TrueTypeFont: return "a TrueType font";
    case Sound: return "a sound";
    case Other: break;
  }
  return "what its name says";
}

bool loads(const std::filesystem::path& file, engine::AssetKind kind) {
  switch (kind) {
    case engine::AssetKind::Picture: return decodesWhole(file);
    case engine::AssetKind::TrueTypeFont:
      // A font passes if a short text can be set with it.
      return Typesetter().set({.font = file, .size = kProbeFontSize, .text = "Spinhall"}).has_value();
    // The sound device judges sounds as it plays them; they are not read here.
    case engine::AssetKind::Sound:
    case engine::AssetKind::Other: return true;
    // A file that cannot be read is judged as if it were empty.
    default: return engine::readsAs(kind, readFile(file).value_or(""));
  }
}

/// Made by the first check that needs it, on whichever thread that runs.
class SharedNameCheck {
public:
  SharedNameCheck(std::vector<std::filesystem::path> roots, std::vector<engine::TableColumn> tableNames)
      : roots_(std::move(roots)), tableNames_(std::move(tableNames)) {}

  const engine::NameCheck& get() {
    // Threads that come while the check is being made wait here until it is there. If making it
    // throws, the next caller tries again.
    std::call_once(made_, [this] { check_.emplace(roots_, tableNames_); });
    return *check_;
  }

private:
  std::vector<std::filesystem::path> roots_;
  std::vector<engine::TableColumn> tableNames_;
  std::once_flag made_;
  std::optional<engine::NameCheck> check_;
};

}  // namespace

UpdatedSet::UpdatedSet(std::filesystem::path fetched, std::filesystem::path installed,
                       std::map<std::string, std::size_t> sizes, std::vector<engine::TableColumn> tableNames)
    : fetched_(std::move(fetched)),
      installed_(std::move(installed)),
      sizes_(std::move(sizes)),
      tableNames_(std::move(tableNames)) {}

// By the kind that the game reads it as, which its ending tells in any case.
bool UpdatedSet::namesOthers(std::string_view path) {
  using enum engine::AssetKind;
  switch (engine::kindOf(path, {})) {
    case Layout:
    case Table:
    case FrameIndex:
    case SpriteSheet:
    case ParticleEffect:
    case BitmapFont: return true;
    default: return false;
  }
}

// The fetched folder comes first because it holds just what differs from the installed files. The
// installed path is returned without a look at whether it exists.
std::filesystem::path UpdatedSet::newest(std::string_view path) const {
  const std::filesystem::path fetched = fetched_ / path;
  return std::filesystem::exists(fetched) ? fetched : installed_ / path;
}

std::vector<CheckJob> UpdatedSet::loadChecks(const std::vector<std::string>& changed) const {
  // The sheets named by the newest frame index help kindOf to tell the kind of a file. An index
  // that is missing or does not parse leaves the set empty, and a sheet shared by many frames is
  // held once.
  std::set<std::string, std::less<>> sheets;
  for (const auto& [frame, sheet] :
       engine::parseFrameIndex(readFile(newest(engine::kFrameIndex)).value_or(""))
           .value_or(engine::NameMap<std::string>{}))
    sheets.insert(sheet);
  std::vector<CheckJob> jobs;
  for (const std::string& path : changed) {
    const engine::AssetKind kind = engine::kindOf(path, sheets);
    std::function<std::optional<CheckFailure>()> check = [file = fetched_ / path, path,
                                                          kind]() -> std::optional<CheckFailure> {
      if (loads(file, kind)) return std::nullopt;
      return CheckFailure{path, fmt::format("the file does not load as {}", nameOf(kind))};
    };
    // The typesetter is not for other threads; there are few fonts.
    if (kind == engine::AssetKind::TrueTypeFont) {
      // The check runs right here, on the caller's thread, while the capture is set up; the job
      // then only hands its verdict back on whichever thread it runs.
      check = [verdict = check()] { return verdict; };
    }
    // Every changed path must have an entry in sizes_, since at throws otherwise. The updater
    // meets this by filling the sizes from the same manifest that the changed paths come from.
    jobs.push_back({sizes_.at(path), std::move(check), namesOthers(path)});
  }
  return jobs;
}

// The installed files that the update does not list are still read, so they are checked too.
std::vector<CheckJob> UpdatedSet::nameChecks() const {
  // All the jobs share one name check, which is made when the first of them runs and freed with
  // the last. The fetched folder stands before the installed one, the same order as in newest.
  auto names = std::make_shared<SharedNameCheck>(std::vector{fetched_, installed_}, tableNames_);
  std::vector<CheckJob> jobs;
  for (const auto& [file, size] : sizes_) {
    if (!namesOthers(file)) continue;
    jobs.push_back({size,
                    [names, path = file]() -> std::optional<CheckFailure> {
                      // One missing name is enough to fail a file, and the message gives just that
                      // one.
                      const auto missing = names->get().check(path);
                      if (!missing) return std::nullopt;
                      return CheckFailure{path, fmt::format("names {}, which is not found", missing->name)};
                    },
                    true});
  }
  return jobs;
}

}  // namespace platform
