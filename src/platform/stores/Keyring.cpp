/*
 * Keeps text secrets as libsecret items, each marked with two attributes, the scope and the key.
 * Reading and writing share one cancellable and skip the keyring where there is no session bus.
 * Failures are logged at most once per object, and callers get no error back.
 */
#include "platform/stores/Keyring.h"

#include <utility>

#include "base/SessionBus.h"
#include "engine/core/Log.h"

namespace platform {
namespace {

constexpr const char* kScope = "folder";
constexpr const char* kKey = "key";
const SecretSchema kSchema{
    "org.spinhall.Credential",
    SECRET_SCHEMA_NONE,
    {{kScope, SECRET_SCHEMA_ATTRIBUTE_STRING}, {kKey, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// An item without a key or a readable text is skipped, and of two with the same key the first
// stays, since emplace does not overwrite.
void addSecret(SecretRetrievable* item, GCancellable* cancel, Keyring::Secrets& secrets) {
  const Owned<GHashTable, g_hash_table_unref> attributes(secret_retrievable_get_attributes(item));
  const Owned<SecretValue, secret_value_unref> value(
      secret_retrievable_retrieve_secret_sync(item, cancel, nullptr));
  const auto* key = static_cast<const char*>(g_hash_table_lookup(attributes.get(), kKey));
  const char* text = value ? secret_value_get_text(value.get()) : nullptr;
  if (key && text) secrets.emplace(key, text);
}

}  // namespace

Keyring::Secrets Keyring::readAll() {
  Secrets secrets;
  // Asked without one, GLib would start a bus just for the game and leave it running.
  if (!base::hasSessionBus()) return secrets;
  GError* error = nullptr;
  const auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK);
  GList* items =
      secret_password_search_sync(&kSchema, flags, cancel_.get(), &error, kScope, scope_.c_str(), nullptr);
  for (const GList* item = items; item; item = item->next) {
    addSecret(SECRET_RETRIEVABLE(item->data), cancel_.get(), secrets);
  }
  // After a failed search the list is null, so the loop and this call do nothing.
  g_list_free_full(items, g_object_unref);
  if (error) reportFailure(error);
  return secrets;
}

void Keyring::write(const std::string& key, const std::string& secret) {
  GError* error = nullptr;
  const bool stored = base::hasSessionBus() &&
                      secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT,
                                                 ("Spinhall " + key).c_str(), secret.c_str(), cancel_.get(),
                                                 &error, kScope, scope_.c_str(), kKey, key.c_str(), nullptr);
  // Without a session bus the error is still null, and the log says that none is running.
  if (!stored) reportFailure(error);
}

// Takes ownership of the error, which may be null. A cancelled call is not logged and does not use
// up the one message.
void Keyring::reportFailure(GError* error) {
  const Owned<GError, g_error_free> owned(error);
  if (g_cancellable_is_cancelled(cancel_.get()) || std::exchange(reported_, true)) return;
  engine::log("No keyring ({}); the sign-in is remembered for this run only",
              error ? error->message : "none is running");
}

}  // namespace platform
