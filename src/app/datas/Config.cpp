/*
 * Carries the text behind Config's templates: records pass through as JSON on their way to one of
 * two stores, chosen by key, and counters as plain decimal numbers.
 */
#include "app/datas/Config.h"

#include "app/gex/ExBase64.h"
#include "engine/assets/Assets.h"

namespace app {
namespace {

bool holdsPassword(std::string_view key) {
  return key == LoginRecord::kKey;
}

}  // namespace

void Config::reportMissingRow(std::string_view table, int id) {
  assets_.reportMissing(std::string(table) + " #" + std::to_string(id));
}

std::string Config::readFile(std::string_view path) {
  return assets_.read(path).value_or("");
}

std::string Config::readText(std::string_view key) {
  std::optional<std::string> json = holdsPassword(key) ? credentials_.read(key) : std::nullopt;
  // Older versions kept the sign-in record in the key-value store too.
  if (!json) json = ExBase64::decode(store_.getString(key, ""));
  return json && *json != "{}" ? *json : std::string();
}

void Config::saveText(std::string_view key, const std::string& json) {
  if (!holdsPassword(key)) return store_.setString(key, ExBase64::encode(json));
  credentials_.write(key, json);
  // Removed after the write, since readText falls back to this store and could otherwise bring an
  // old copy back.
  store_.remove(key);
}

std::int64_t Config::counter(std::string_view key) const {
  // Absent or unreadable text counts as 0, so a first raise by 1 stores "1".
  return protocol::fromJsonText<std::int64_t>(store_.getString(key, "0")).value_or(0);
}

std::int64_t Config::raiseCounter(std::string_view key, std::int64_t by) {
  const std::int64_t count = counter(key) + by;
  store_.setString(key, std::to_string(count));
  return count;
}

}  // namespace app
