/*
 * Answers from a map in memory while the keyring calls run as background jobs. The constructor
 * queues one read of the whole scope, and the first lookup that finds it finished merges it into
 * the map. Each write changes the map before it queues its job.
 */
#include "platform/stores/KeyringCredentialStore.h"

#include "platform/stores/Keyring.h"

namespace platform {
namespace {

constexpr std::chrono::seconds kLastWriteGrace{2};

/// The same text however the folder was spelt, and valid UTF-8 whatever its name.
std::string scopeOf(const std::filesystem::path& dataFolder) {
  std::error_code error;
  const auto resolved = std::filesystem::weakly_canonical(dataFolder, error);
  // The empty last part adds a trailing slash, so that "data" and "data/" give one scope.
  const Owned<char, g_free> name(g_utf8_make_valid(((error ? dataFolder : resolved) / "").c_str(), -1));
  return name.get();
}

}  // namespace

template <class Job>
auto KeyringCredentialStore::inBackground(Job job) {
  const auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
  auto result = task->get_future();
  thread_.post([task] { (*task)(); });
  return result;
}

KeyringCredentialStore::KeyringCredentialStore(const std::filesystem::path& dataFolder,
                                               std::chrono::milliseconds patience)
    : patienceEnds_(std::chrono::steady_clock::now() + patience),
      keyring_(std::make_unique<Keyring>(scopeOf(dataFolder))) {
  stored_ = inBackground([this] { return keyring_->readAll(); });
}

KeyringCredentialStore::~KeyringCredentialStore() {
  if (lastWrite_.valid()) lastWrite_.wait_for(kLastWriteGrace);
  // Cancelled only after the grace, since this also ends writes still queued.
  keyring_->cancel();
}

// With 400 ms of patience, a read 100 ms after construction waits at most 300 more; one at 500 ms
// does not wait, but still merges an answer that has come.
std::optional<std::string> KeyringCredentialStore::read(std::string_view key) {
  // What was written meanwhile is newer, and merging leaves it alone.
  if (stored_.valid() && stored_.wait_until(patienceEnds_) == std::future_status::ready) {
    secrets_.merge(stored_.get());
  }
  const auto found = secrets_.find(std::string(key));
  if (found == secrets_.end()) return std::nullopt;
  return found->second;
}

void KeyringCredentialStore::write(std::string_view key, std::string_view secret) {
  // The job gets its own copy of the entry, so it never touches the map.
  const auto entry = *secrets_.insert_or_assign(std::string(key), std::string(secret)).first;
  lastWrite_ = inBackground([this, entry] { keyring_->write(entry.first, entry.second); });
}

}  // namespace platform
