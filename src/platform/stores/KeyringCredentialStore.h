// Credentials in the desktop's keyring. The game reads and writes a copy in memory, which a thread keeps
// in step with the keyring; where there is none, that copy serves for the run.
#pragma once

#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <memory>

#include "engine/ports/Stores.h"
#include "platform/system/WorkQueue.h"

namespace platform {

class Keyring;

class KeyringCredentialStore final : public engine::CredentialStore {
public:
  /// Each data folder has records of its own. A read may wait for the keyring's first answer, but only
  /// until `patience` after this call, which is spent while the game starts.
  explicit KeyringCredentialStore(const std::filesystem::path& dataFolder,
                                  std::chrono::milliseconds patience = std::chrono::milliseconds(400));
  /// Gives unfinished writes a moment to finish.
  ~KeyringCredentialStore() override;

  std::optional<std::string> read(std::string_view key) override;
  void write(std::string_view key, std::string_view secret) override;

private:
  using Secrets = std::map<std::string, std::string>;

  template <class Job>
  auto inBackground(Job job);

  std::chrono::steady_clock::time_point patienceEnds_;
  Secrets secrets_;
  std::future<Secrets> stored_;
  std::future<void> lastWrite_;
  std::unique_ptr<Keyring> keyring_;
  WorkQueue thread_{1};  ///< Last, so that it ends before what it uses.
};

}  // namespace platform
