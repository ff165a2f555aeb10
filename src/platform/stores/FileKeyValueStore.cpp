#include "platform/stores/FileKeyValueStore.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/system/Files.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr const char* kFileName = "settings.json";

FileKeyValueStore::Values load(const std::filesystem::path& file) {
  const auto text = readFile(file);
  if (!text) return {};
  if (auto values = FileKeyValueStore::parse(*text)) return std::move(*values);

  const std::string aside = file.string() + ".damaged";
  std::error_code ignored;
  std::filesystem::rename(file, aside, ignored);
  engine::log("The settings were damaged and start afresh; the old file is {}", aside);
  return {};
}

}  // namespace

FileKeyValueStore::FileKeyValueStore(const std::filesystem::path& folder)
    : MemoryKeyValueStore(load(folder / kFileName)), file_(folder / kFileName) {}

std::optional<FileKeyValueStore::Values> FileKeyValueStore::parse(std::string_view text) {
  const json object = json::parse(text, nullptr, false);
  if (!object.is_object()) return std::nullopt;
  Values values;
  for (const auto& [key, value] : object.items()) {
    if (value.is_boolean()) values.emplace(key, value.get<bool>());
    if (value.is_number_integer()) values.emplace(key, value.get<std::int64_t>());
    if (value.is_string()) values.emplace(key, value.get<std::string>());
  }
  return values;
}

void FileKeyValueStore::onChanged(const Values& values) {
  json object = json::object();
  for (const auto& entry : values) {
    std::visit([&](const auto& value) { object[entry.first] = value; }, entry.second);
  }
  const auto error =
      writeFileAtomically(file_, object.dump(2, ' ', false, json::error_handler_t::replace) + '\n');
  if (error && !std::exchange(warned_, true)) {
    engine::log("Cannot write {} ({}); settings last for this run only", file_.string(), error.message());
  }
}

}  // namespace platform
