#include "platform/stores/KeyringCredentialStore.h"

#include "platform/stores/Keyring.h"

namespace platform {
namespace {

constexpr std::chrono::seconds kLastWriteGrace{2};

/// The same text however the folder was spelt, and valid UTF-8 whatever its name.
std::string scopeOf(const std::filesystem::path& dataFolder) {
  std::error_code error;
  const auto resolved = std::filesystem::weakly_canonical(dataFolder, error);
  const Owned<char, g_free> name(g_utf8_make_valid(((error ? dataFolder : resolved) / "").c_str(), -1));
  return name.get();
}

}  // namespace

template <class Job>
auto KeyringCredentialStore::inBackground(Job job) {
  const auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
  auto result = task->get_future();
  mThread.post([task] { (*task)(); });
  return result;
}

KeyringCredentialStore::KeyringCredentialStore(const std::filesystem::path& dataFolder,
                                               std::chrono::milliseconds patience)
    : mPatienceEnds(std::chrono::steady_clock::now() + patience),
      mKeyring(std::make_unique<Keyring>(scopeOf(dataFolder))) {
  mStored = inBackground([this] { return mKeyring->readAll(); });
}

KeyringCredentialStore::~KeyringCredentialStore() {
  if (mLastWrite.valid()) mLastWrite.wait_for(kLastWriteGrace);
  mKeyring->cancel();
}

std::optional<std::string> KeyringCredentialStore::read(std::string_view key) {
  // What was written meanwhile is newer, and merging leaves it alone.
  if (mStored.valid() && mStored.wait_until(mPatienceEnds) == std::future_status::ready) {
    mSecrets.merge(mStored.get());
  }
  const auto found = mSecrets.find(std::string(key));
  if (found == mSecrets.end()) return std::nullopt;
  return found->second;
}

void KeyringCredentialStore::write(std::string_view key, std::string_view secret) {
  const auto entry = *mSecrets.insert_or_assign(std::string(key), std::string(secret)).first;
  mLastWrite = inBackground([this, entry] { mKeyring->write(entry.first, entry.second); });
}

}  // namespace platform
