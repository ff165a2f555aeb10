/*
 * Stores sets of files on disk, one packed entry for each key, and makes a set again when its
 * entry is missing or does not unpack. A checksum closes every entry, so that one cut short or
 * damaged counts as absent.
 */
#include "bake/Cache.h"

#include <charconv>

#include <fmt/core.h>
#include <zlib.h>

#include "bake/core/Disk.h"

namespace bake {
namespace {

// An entry is a row of fields, each "SIZE:BYTES": the name and content of every file, then a checksum.
void appendField(std::string& entry, std::string_view field) {
  entry.append(std::to_string(field.size())).append(":").append(field);
}

// Takes the first field off `rest`: "3:abc5:hello" gives "abc" and leaves "5:hello". On failure
// `rest` stays as it was. The size is compared with what remains, so a huge one cannot overflow
// the sum.
std::optional<std::string_view> takeField(std::string_view& rest) {
  size_t size = 0;
  const auto [colon, error] = std::from_chars(rest.data(), rest.data() + rest.size(), size);
  const size_t start = colon - rest.data() + 1;
  if (error != std::errc() || start > rest.size() || size > rest.size() - start) return std::nullopt;
  const std::string_view field = rest.substr(start, size);
  rest.remove_prefix(start + size);
  return field;
}

std::string checksum(std::string_view bytes) {
  return std::to_string(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::string pack(const Files& files) {
  std::string entry;
  for (const auto& [name, bytes] : files) {
    appendField(entry, name);
    appendField(entry, bytes);
  }
  appendField(entry, checksum(entry));
  return entry;
}

std::optional<Files> unpack(std::string_view entry) {
  Files files;
  std::string_view rest = entry;
  while (true) {
    const std::string_view before = entry.substr(0, entry.size() - rest.size());
    const auto name = takeField(rest);
    // A field is the checksum only if nothing follows it and it matches all the bytes before it;
    // otherwise it is a name, and its content must follow.
    if (name && rest.empty() && *name == checksum(before)) return files;
    const auto bytes = takeField(rest);
    if (!name || !bytes) return std::nullopt;
    files.emplace(*name, *bytes);
  }
}

}  // namespace

bool Cache::has(const std::string& key) const {
  return std::filesystem::exists(pathOf(key));
}

Files Cache::fetch(const std::string& key, const std::function<Files()>& make) const {
  if (const auto entry = readFile(pathOf(key))) {
    if (auto files = unpack(*entry)) return std::move(*files);
  }
  // If `make` throws, nothing is stored and the error goes to the caller.
  Files files = make();
  writeFile(pathOf(key), pack(files));
  return files;
}

std::filesystem::path Cache::pathOf(const std::string& key) const {
  // Key "ab12cd" lies at ab/12cd, which spreads the entries over many folders; a key needs at
  // least two characters.
  return folder_ / key.substr(0, 2) / key.substr(2);
}

}  // namespace bake
