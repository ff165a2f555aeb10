#include "platform/stores/FileKeyValueStore.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "base/PrivateFile.h"
#include "engine/core/Log.h"
#include "platform/system/Files.h"

namespace platform {
namespace {

using nlohmann::json;

std::optional<MemoryKeyValueStore::Value> valueOf(const json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

/// The JSON text at `at`, quotes included; empty where it does not end.
std::string_view stringAt(std::string_view text, std::size_t at) {
  for (std::size_t end = at + 1; end < text.size(); ++end) {
    if (text[end] == '\\') {
      ++end;
    } else if (text[end] == '"') {
      return text.substr(at, end + 1 - at);
    }
  }
  return {};
}

/// A number, or true or false.
std::string_view wordAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  std::size_t end = at;
  while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '-'))
    ++end;
  return text.substr(at, end - at);
}

std::size_t skipSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
  return at;
}

/// A folder that cannot be written to at all is told at once, rather than at the first change. The file may
/// be a link, whose file is written where it is, so that the link stays; but only the store's own folder is
/// made.
std::optional<std::string> unwritable(const std::filesystem::path& file,
                                      const std::filesystem::path& target) {
  std::error_code error = makePrivateFolders(file.parent_path());
  const std::filesystem::path folder = target.parent_path();
  if (!error && ::access(folder.c_str(), W_OK | X_OK) != 0) error = {errno, std::generic_category()};
  if (!error) return std::nullopt;
  if (target != file) {
    return fmt::format("Cannot write to {}, where the link {} leads ({}); settings last for this run only",
                       folder.string(), file.string(), error.message());
  }
  return fmt::format("Cannot write to {} ({}); settings last for this run only", folder.string(),
                     error.message());
}

}  // namespace

FileKeyValueStore::FileKeyValueStore(const std::filesystem::path& folder, std::string_view fileName,
                                     const std::vector<std::string>& kept)
    : FileKeyValueStore(open(folder / fileName, kept)) {}

FileKeyValueStore::FileKeyValueStore(Opened opened)
    : MemoryKeyValueStore(std::move(opened.values)),
      file_(opened.file),
      target_(std::move(opened.target)),
      trouble_(std::move(opened.trouble)),
      isLeftAlone_(opened.isLeftAlone) {
  if (isLeftAlone_) return;
  if (auto cannotWrite = unwritable(file_, target_)) {
    engine::log("{}", *cannotWrite);
    trouble_ = trouble_ ? *trouble_ + "\n" + *cannotWrite : *cannotWrite;
    warned_ = isToldUnwritable_ = true;
  }
}

/// Sets a damaged file aside, keeping what can be read back of it, and says so.
FileKeyValueStore::Opened FileKeyValueStore::open(const std::filesystem::path& file,
                                                  const std::vector<std::string>& kept) {
  Opened opened{.file = file, .target = linkedFile(file)};
  std::error_code error;
  const auto text = readFile(file, &error, kLargestFile);
  // Only a file that is not there is new, a link to none among them. One that is there all the same may hold
  // what the player cannot do without, such as the device's id, so it is neither read in part nor written
  // over: a pipe, a device, or one far larger than the store ever makes it, which holds no settings of the
  // game's and could not be read at all, or not in time.
  if (!text && (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory))
    return opened;
  if (!text) {
    opened.trouble = fmt::format(
        "Cannot read {} ({}): it is left as it is, and what it would keep lasts for this run only",
        file.string(), error.message());
    opened.isLeftAlone = true;
  } else if (auto values = parse(*text)) {
    opened.values = std::move(*values);
    return opened;
  } else {
    // Beside the file that a link leads to, so that the link stays.
    const std::string aside = opened.target.string() + ".damaged";
    std::error_code ignored;
    std::filesystem::rename(opened.target, aside, ignored);
    opened.values = salvage(*text, kept);
    opened.trouble =
        fmt::format("{} was damaged: it is set aside as {}, and what could not be read from it starts afresh",
                    file.string(), aside);
  }
  engine::log("{}", *opened.trouble);
  return opened;
}

std::optional<FileKeyValueStore::Values> FileKeyValueStore::parse(std::string_view text) {
  const json object = json::parse(text, nullptr, false);
  if (!object.is_object()) return std::nullopt;
  Values values;
  for (const auto& [key, value] : object.items()) {
    if (auto kept = valueOf(value)) values.emplace(key, std::move(*kept));
  }
  return values;
}

FileKeyValueStore::Values FileKeyValueStore::salvage(std::string_view damaged,
                                                     const std::vector<std::string>& keys) {
  Values values;
  for (std::size_t at = damaged.find('"'); at != std::string_view::npos; at = damaged.find('"', at)) {
    const std::string_view key = stringAt(damaged, at);
    if (key.empty()) break;
    at += key.size();
    std::size_t next = skipSpaces(damaged, at);
    if (next >= damaged.size() || damaged[next] != ':') continue;
    next = skipSpaces(damaged, next + 1);
    const std::string_view value =
        next < damaged.size() && damaged[next] == '"' ? stringAt(damaged, next) : wordAt(damaged, next);
    if (value.empty()) continue;
    at = next + value.size();
    // A value stands whole where something that only follows one comes next: a truncated file loses the
    // last.
    const std::size_t after = skipSpaces(damaged, at);
    const bool isWhole = (after < damaged.size() && (damaged[after] == ',' || damaged[after] == '}')) ||
                         damaged.substr(at, after - at).find('\n') != std::string_view::npos;
    const json name = json::parse(key, nullptr, false);
    if (!isWhole || !name.is_string() || std::ranges::find(keys, name.get<std::string>()) == keys.end())
      continue;
    if (auto kept = valueOf(json::parse(value, nullptr, false)))
      values.insert_or_assign(name.get<std::string>(), std::move(*kept));
  }
  return values;
}

void FileKeyValueStore::onChanged(const Values& values) {
  if (isLeftAlone_) return;
  json object = json::object();
  for (const auto& entry : values) {
    std::visit([&](const auto& value) { object[entry.first] = value; }, entry.second);
  }
  // No folder is made for a link that leads into one that is not there, such as a drive that is not mounted.
  std::error_code error;
  if (target_ != file_ && !std::filesystem::is_directory(target_.parent_path(), error) && !error)
    error = std::make_error_code(std::errc::no_such_file_or_directory);
  if (!error)
    error = writeFileAtomically(target_, object.dump(2, ' ', false, json::error_handler_t::replace) + '\n');
  if (!error) {
    unkept_.reset();
    return;
  }
  std::string unkept =
      base::isNoRoom(error)
          ? fmt::format("The disk that holds {} is full, so the settings could not be kept: make room on it",
                        target_.parent_path().string())
          : fmt::format("Cannot write {} ({}); settings last for this run only", target_.string(),
                        error.message());
  if (!std::exchange(warned_, true)) engine::log("{}", unkept);
  if (!isToldUnwritable_) unkept_ = std::move(unkept);
}

}  // namespace platform
