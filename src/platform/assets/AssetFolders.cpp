#include "platform/assets/AssetFolders.h"

#include "platform/system/Files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPointerFile = "current";
constexpr std::size_t kNameLength = 16;

std::string manifestTextIn(const fs::path& root) {
  return readFile(root / Manifest::kFileName).value_or("");
}

}  // namespace

AssetFolders::AssetFolders(fs::path installed, fs::path updates)
    : mInstalled(std::move(installed)), mUpdates(std::move(updates)), mCurrent(findCurrent()) {}

std::vector<fs::path> AssetFolders::roots() const {
  if (mCurrent) return {*mCurrent, mInstalled};
  return {mInstalled};
}

std::optional<Manifest> AssetFolders::installedManifest() const {
  return parseManifest(manifestTextIn(mInstalled));
}

std::optional<Manifest> AssetFolders::currentManifest() const {
  return parseManifest(manifestTextIn(mCurrent.value_or(mInstalled)));
}

fs::path AssetFolders::versionsFolder() const {
  return mUpdates.empty() ? mUpdates : mUpdates / "versions";
}

fs::path AssetFolders::folderFor(std::string_view manifestText) const {
  return versionsFolder() / sha256(manifestTextIn(mInstalled).append(manifestText)).substr(0, kNameLength);
}

void AssetFolders::removeVersionsBut(const fs::path& kept) const {
  // Another running copy may have switched over since this one started.
  const auto recorded = findCurrent();
  std::error_code error;
  for (fs::directory_iterator entry(versionsFolder(), error), end; entry != end; entry.increment(error)) {
    const fs::path& folder = entry->path();
    if (folder != kept && folder != mCurrent && folder != recorded) fs::remove_all(folder, error);
  }
}

std::error_code AssetFolders::switchTo(std::string_view manifestText) {
  const fs::path folder = folderFor(manifestText);
  std::error_code error = writeFileAtomically(folder / Manifest::kFileName, manifestText);
  if (!error) error = writeFileAtomically(mUpdates / kPointerFile, folder.filename().string());
  if (!error) mCurrent = folder;
  return error;
}

std::optional<fs::path> AssetFolders::findCurrent() const {
  const auto name = mUpdates.empty() ? std::nullopt : readFile(mUpdates / kPointerFile);
  if (!name) return std::nullopt;
  fs::path folder = versionsFolder() / *name;
  if (folder != folderFor(manifestTextIn(folder))) return std::nullopt;
  return folder;
}

}  // namespace platform
