// The manifest that an update server sends.

#include "platform/assets/Manifest.h"

#include <filesystem>

#include "Fuzzer.h"

// Input that parses as a manifest must keep three promises: its assets' paths stay in the update
// folder, their sizes are bounded, and its version compares consistently.
void fuzz::tryInput(std::string_view input) {
  const auto manifest = platform::parseManifest(input);
  if (!manifest) return;

  for (const auto& [name, asset] : manifest->assets) {
    // Normalising works on the text alone: "a/../../x" would come to "/x", and an absolute name
    // would replace "/update" altogether.
    const std::string target = (std::filesystem::path("/update") / name).lexically_normal();
    require(target.starts_with("/update/") && target.find('\0') == std::string::npos,
            "an asset stays inside its folder");
    require(asset.size <= platform::Manifest::kMaxAssetBytes, "an asset's size is bounded");
  }
  const std::string& version = manifest->version;
  require(!platform::isNewerVersion(version, version), "no version is newer than itself");
  require(!platform::isNewerVersion(version, "1.2") || !platform::isNewerVersion("1.2", version),
          "of two versions, only one is newer");
}
