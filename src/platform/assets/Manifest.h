// The list of a version's assets, "project.manifest", and the checks that an update rests on.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Manifest {
  static constexpr const char* kFileName = "project.manifest";
  static constexpr std::size_t kMaxAssetBytes = std::size_t{64} << 20;
  /// A layout, a table, a sheet, an effect or a font is read whole and parsed, in up to twenty times its
  /// size; the largest of the game's own are some 100 KiB.
  static constexpr std::size_t kMaxTextAssetBytes = std::size_t{1} << 20;
  /// Of all the files of a version, several times what the game's own come to.
  static constexpr std::size_t kMaxTotalBytes = std::size_t{512} << 20;

  struct Asset {
    std::size_t size = 0;
    std::string sha256;

    friend bool operator==(const Asset&, const Asset&) = default;
    bool matches(std::string_view content) const;
  };

  std::string version;
  std::string packageUrl;
  std::string remoteManifestUrl;
  std::map<std::string, Asset> assets;  ///< By their paths within the "res" folder.

  std::size_t totalBytes() const;
};

/// Nothing unless the whole text is sound: every asset is a data file that stays inside the folder and has
/// a sane size for its kind and a checksum. `why`, where given, then says what is not, naming the file. The
/// total is for the updater to judge.
std::optional<Manifest> parseManifest(std::string_view text, std::string* why = nullptr);

/// Compares dotted numbers, so that "1.10" is newer than "1.9" and "1.0" no newer than "1".
bool isNewerVersion(std::string_view version, std::string_view than);

/// In lower-case hexadecimal digits.
std::string sha256(std::string_view content);

/// The same for what comes in pieces.
class Sha256 {
public:
  Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  ~Sha256();

  void add(std::string_view piece);
  /// Of all that was added; once.
  std::string digest();

private:
  struct Context;
  std::unique_ptr<Context> context_;
};

/// Nothing if the file cannot be read.
std::optional<std::string> sha256OfFile(const std::filesystem::path& file);

}  // namespace platform
