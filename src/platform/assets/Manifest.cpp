/*
 * Turns manifest text into a checked Manifest, orders version numbers and computes SHA-256 sums.
 * Each entry goes through parseAsset, and the first unsound one rejects the whole text. The sums
 * of a text and of a file both come from the Sha256 class, which wraps an OpenSSL digest context.
 * Sums are kept in lower case on both sides, so they compare as plain strings.
 */
#include "platform/assets/Manifest.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include "platform/system/Owned.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxPathLength = 200;
constexpr std::array kDataEndings{".png", ".jpg", ".json", ".plist", ".fnt", ".mp3", ".ttf"};

// Changes ASCII letters only, so the locale has no say and the bytes of UTF-8 names stay as they
// are.
std::string lowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool isDataFileInside(const std::string& path) {
  // No name in it is empty or starts with a dot, which rules out both "/x" and "../x".
  const std::string rooted = "/" + lowerCase(path);
  // Endings are compared in lower case, so "A.PNG" passes. A backslash is refused because Windows
  // takes it as a separator, which the searches for slashes would miss.
  return path.size() <= kMaxPathLength && rooted.find("//") == std::string::npos &&
         rooted.find("/.") == std::string::npos &&
         std::ranges::none_of(path, [](unsigned char c) { return c < ' ' || c == '\\'; }) &&
         std::ranges::any_of(kDataEndings, [&](const char* ending) { return rooted.ends_with(ending); });
}

// A missing key and a value of another type both give an empty text. In a value that is no object,
// find finds nothing, so it may be called on any JSON.
std::string textOf(const json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

bool isText(const std::string& path) {
  const std::string lower = lowerCase(path);
  return lower.ends_with(".json") || lower.ends_with(".plist") || lower.ends_with(".fnt");
}

/// Nothing, with `why` saying so, unless the entry is sound.
std::optional<Manifest::Asset> parseAsset(const std::string& path, const json& entry, std::string& why) {
  if (!isDataFileInside(path)) {
    // It may be anything at all, so it is shown quoted and cut short.
    why = fmt::format("{:?} is not a data file inside the game's folder", path.substr(0, kMaxPathLength));
    return std::nullopt;
  }
  const auto size = entry.find("size");
  const std::string sum = lowerCase(textOf(entry, "sha256"));
  // A size of -1 or 1.5 is not an unsigned number and is refused here. The digest has 32 bytes, so
  // the sum must have 64 characters.
  if (size == entry.end() || !size->is_number_unsigned() || sum.size() != 2 * SHA256_DIGEST_LENGTH) {
    why = fmt::format("{} has no size and SHA-256 checksum", path);
    return std::nullopt;
  }
  Manifest::Asset asset{size->get<std::size_t>(), sum};
  const bool parsedWhole = isText(path);
  const std::size_t largest = parsedWhole ? Manifest::kMaxTextAssetBytes : Manifest::kMaxAssetBytes;
  if (asset.size > largest) {
    why = fmt::format("{} has {} bytes, more than the {} MiB that a file{} may have", path, asset.size,
                      largest >> 20, parsedWhole ? " parsed whole" : "");
    return std::nullopt;
  }
  return asset;
}

/// Takes the first of the dotted numbers off the version; one that is missing counts as 0.
std::uint64_t takeNumber(std::string_view& version) {
  std::uint64_t number = 0;
  // Without leading digits, or on overflow, number stays 0. Parsing stops at the first other
  // character, so "10b.2" gives 10 and leaves "2" for the next call.
  std::from_chars(version.begin(), version.end(), number);
  const std::size_t dot = version.find('.');
  version.remove_prefix(dot == std::string_view::npos ? version.size() : dot + 1);
  return number;
}

}  // namespace

std::size_t Manifest::totalBytes() const {
  std::size_t total = 0;
  for (const auto& [path, asset] : assets) total += asset.size;
  return total;
}

bool Manifest::Asset::matches(std::string_view content) const {
  return content.size() == size && platform::sha256(content) == sha256;
}

std::optional<Manifest> parseManifest(std::string_view text, std::string* why) {
  std::string reason;
  // The false turns exceptions off: broken text gives a discarded value in which nothing is found,
  // and so ends in the first reason below.
  const json root = json::parse(text, nullptr, false);
  Manifest manifest{textOf(root, "version"), textOf(root, "packageUrl"), textOf(root, "remoteManifestUrl")};
  const auto assets = root.find("assets");
  if (manifest.version.empty() || assets == root.end() || !assets->is_object()) {
    reason = "it is no JSON object with a version and the assets";
  } else {
    for (const auto& [path, entry] : assets->items()) {
      auto asset = parseAsset(path, entry, reason);
      if (!asset) break;
      manifest.assets.emplace(path, std::move(*asset));
    }
  }
  // An empty reason is the sign of success, so parseAsset must set it whenever it returns nothing.
  if (reason.empty()) return manifest;
  if (why) *why = std::move(reason);
  return std::nullopt;
}

bool isNewerVersion(std::string_view version, std::string_view than) {
  // "1.10" against "1.9" goes 1 = 1, then 10 > 9. Once version is used up, what is left of the
  // other cannot make it newer, so "1" against "1.1" is false.
  while (!version.empty()) {
    const std::uint64_t ours = takeNumber(version);
    const std::uint64_t theirs = takeNumber(than);
    if (ours != theirs) return ours > theirs;
  }
  return false;
}

std::string sha256(std::string_view content) {
  Sha256 hash;
  hash.add(content);
  return hash.digest();
}

struct Sha256::Context {
  Context() { EVP_DigestInit_ex(evp.get(), EVP_sha256(), nullptr); }

  Owned<EVP_MD_CTX, EVP_MD_CTX_free> evp{EVP_MD_CTX_new()};
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {}

// Defined here because unique_ptr needs the whole Context to delete it, and the header only
// declares it.
Sha256::~Sha256() = default;

void Sha256::add(std::string_view piece) {
  EVP_DigestUpdate(context_->evp.get(), piece.data(), piece.size());
}

std::string Sha256::digest() {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  // This closes the context, so neither add nor digest may be called after it.
  EVP_DigestFinal_ex(context_->evp.get(), digest.data(), nullptr);
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::optional<std::string> sha256OfFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  Sha256 hash;
  std::array<char, 65536> block{};
  while (stream.read(block.data(), block.size()) || stream.gcount() > 0)
    hash.add({block.data(), static_cast<std::size_t>(stream.gcount())});
  // A read error also ends the loop, and without this test the sum of only a part of the file
  // would be returned.
  if (stream.bad()) return std::nullopt;
  return hash.digest();
}

}  // namespace platform
