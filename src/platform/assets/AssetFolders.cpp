/*
 * Decides which asset folders are in use and records that on disk. The constructor reads the
 * pointer file into current_, and roots() and currentManifest() go by that member from then on.
 * switchTo() and setAside() change both the pointer file and current_. Folder names are derived
 * from the manifests, so a pointer is believed only if its folder's manifest still yields the same
 * name.
 */
#include "platform/assets/AssetFolders.h"

#include "platform/system/Files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPointerFile = "current";
constexpr const char* kSetAsideFile = "set-aside";
constexpr std::size_t kNameLength = 16;

std::string manifestTextIn(const fs::path& root) {
  return readFile(root / Manifest::kFileName).value_or("");
}

}  // namespace

// findCurrent reads installed_ and updates_, so current_ has to stay declared after both.
AssetFolders::AssetFolders(fs::path installed, fs::path updates)
    : installed_(std::move(installed)), updates_(std::move(updates)), current_(findCurrent()) {
  // All of it is the game's; older versions made its folders open to others.
  if (updates_.empty()) return;
  keepPrivate(updates_);
  std::error_code error;
  for (fs::recursive_directory_iterator entry(updates_, error), end; entry != end; entry.increment(error)) {
    keepPrivate(entry->path());
  }
}

std::vector<fs::path> AssetFolders::roots() const {
  if (current_) return {*current_, installed_};
  return {installed_};
}

std::optional<Manifest> AssetFolders::installedManifest() const {
  return parseManifest(manifestTextIn(installed_));
}

std::optional<Manifest> AssetFolders::currentManifest() const {
  return parseManifest(manifestTextIn(current_.value_or(installed_)));
}

fs::path AssetFolders::versionsFolder() const {
  return updates_.empty() ? updates_ : updates_ / "versions";
}

fs::path AssetFolders::folderFor(std::string_view manifestText) const {
  // Both manifests go into the checksum, so a change to either gives another folder. The name is
  // the first 16 characters of it.
  return versionsFolder() / sha256(manifestTextIn(installed_).append(manifestText)).substr(0, kNameLength);
}

void AssetFolders::removeVersionsBut(const fs::path& kept) const {
  // Another running copy may have switched over since this one started.
  const auto recorded = findCurrent();
  std::error_code error;
  for (fs::directory_iterator entry(versionsFolder(), error), end; entry != end; entry.increment(error)) {
    const fs::path& folder = entry->path();
    // Three folders survive: the one asked for, the one this copy runs from and the one the
    // pointer file names now.
    if (folder != kept && folder != current_ && folder != recorded) fs::remove_all(folder, error);
  }
}

std::error_code AssetFolders::switchTo(std::string_view manifestText) {
  const fs::path folder = folderFor(manifestText);
  // The manifest goes first and the pointer last. If the first write fails, the pointer is left
  // alone and the former assets stay in use.
  std::error_code error = writeFileAtomically(folder / Manifest::kFileName, manifestText);
  if (!error) error = writeFileAtomically(updates_ / kPointerFile, folder.filename().string());
  if (!error) current_ = folder;
  return error;
}

bool AssetFolders::setAside() {
  if (!current_) return false;
  // Only an undamaged update is recorded, and only once. This has to come before current_ is
  // reset, as the name is taken from it.
  if (isWhole(*current_) && !wasSetAside(*current_)) {
    const std::string recorded = readFile(updates_ / kSetAsideFile).value_or("");
    (void)writeFileAtomically(updates_ / kSetAsideFile, recorded + current_->filename().string() + "\n");
  }
  std::error_code error;
  fs::remove(updates_ / kPointerFile, error);
  current_.reset();
  return true;
}

bool AssetFolders::wasSetAside(const fs::path& folder) const {
  if (updates_.empty()) return false;
  // The newline in front lets the first line match like the others, and the one behind the name
  // rules out partial matches: "ab" is not found in "abc" or "cab".
  const std::string recorded = "\n" + readFile(updates_ / kSetAsideFile).value_or("");
  return recorded.find("\n" + folder.filename().string() + "\n") != std::string::npos;
}

/// Each file that the update changes is in its folder, as its manifest says.
bool AssetFolders::isWhole(const fs::path& folder) const {
  const auto update = parseManifest(manifestTextIn(folder));
  if (!update) return false;
  const auto installed = installedManifest().value_or(Manifest{}).assets;
  for (const auto& [path, asset] : update->assets) {
    const auto original = installed.find(path);
    // Files equal to the installed ones are not expected in the update's folder, so they are not
    // looked for there.
    if (original != installed.end() && original->second == asset) continue;
    const auto content = readFile(folder / path);
    if (!content || !asset.matches(*content)) return false;
  }
  return true;
}

std::optional<fs::path> AssetFolders::findCurrent() const {
  const auto name = updates_.empty() ? std::nullopt : readFile(updates_ / kPointerFile);
  if (!name) return std::nullopt;
  fs::path folder = versionsFolder() / *name;
  // The name is worked out again from the manifest found in the folder. After a new installation
  // the installed manifest differs, the names no longer agree and the installed assets are used.
  if (folder != folderFor(manifestTextIn(folder))) return std::nullopt;
  return folder;
}

}  // namespace platform
