// The desktop's keyring, through libsecret. Its calls block, for as long as the player ponders a prompt.
#pragma once

#include <map>
#include <string>

#include <libsecret/secret.h>

#include "platform/system/Owned.h"

namespace platform {

class Keyring {
public:
  using Secrets = std::map<std::string, std::string>;

  /// Keyrings of different scopes do not see each other's secrets.
  explicit Keyring(std::string scope) : scope_(std::move(scope)) {}

  Secrets readAll();
  void write(const std::string& key, const std::string& secret);
  /// Ends the call that is under way, and all later ones. Any thread may call it.
  void cancel() { g_cancellable_cancel(cancel_.get()); }

private:
  void reportFailure(GError* error);

  std::string scope_;
  Owned<GCancellable, g_object_unref> cancel_{g_cancellable_new()};
  bool reported_ = false;
};

}  // namespace platform
