/*
 * Runs the credential store first with no session bus in reach, then against a real dbus-daemon
 * and gnome-keyring-daemon started for the test. The environment is changed before any store is
 * made, and each daemon is polled until it answers, as the next step relies on it.
 */
#include <csignal>

#include <gmock/gmock.h>

#include "platform/Daemon.h"
#include "platform/ScratchFolder.h"
#include "platform/Surroundings.h"
#include "platform/stores/KeyringCredentialStore.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// An alias that names no collection comes back as a bare "/", which grep does not match, so this
// waits for an unlocked default collection and not just for the service. A failed call counts as
// not ready.
bool keyringIsOnTheBus() {
  return std::system(
             "dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets "
             "org.freedesktop.Secret.Service.ReadAlias string:default 2>&1 | grep -q collection/") == 0;
}

TEST(KeyringCredentialStore, WithoutAKeyringRecordsLastForTheRun) {
  const ScratchFolder folder;
  const ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
  const ScopedVariable runtime("XDG_RUNTIME_DIR", folder.path());
  // The second round must find nothing of what the first one wrote.
  for (int run = 0; run < 2; ++run) {
    KeyringCredentialStore store(folder.path());
    EXPECT_EQ(store.read("login"), std::nullopt);
    store.write("login", "secret");
    EXPECT_EQ(store.read("login"), "secret");
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(KeyringCredentialStore, ARealKeyringKeepsEachDataFoldersRecordsAndCannotHangTheGame) {
  const ScratchFolder folder;
  const std::string address = "unix:abstract=spinhall-test-" + std::to_string(::getpid());
  const ScopedVariable busAddress("DBUS_SESSION_BUS_ADDRESS", address);
  const ScopedVariable home("HOME", folder.path());
  const ScopedVariable data("XDG_DATA_HOME", folder.path());
  const ScopedVariable runtime("XDG_RUNTIME_DIR", folder.path());
  const auto config = folder.write("bus.conf", "<busconfig><listen>" + address + R"(</listen>
      <policy context="default"><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/></policy>
      </busconfig>)");
  const Daemon bus({"dbus-daemon", "--nofork", "--config-file=" + config.string()});
  // A signal needs no receiver, so dbus-send succeeds as soon as the bus takes connections.
  ASSERT_TRUE(eventually(
      [] { return std::system("dbus-send --session / org.spinhall.Test.Ping 2>/dev/null") == 0; }));
  const Daemon keyring({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
                       folder.write("password", "open sesame"));
  ASSERT_TRUE(eventually(keyringIsOnTheBus));

  KeyringCredentialStore(folder / "one").write("login", "old");
  KeyringCredentialStore(folder / "one").write("login", "prüfung");
  // The trailing slash must still lead to the same records.
  EXPECT_EQ(KeyringCredentialStore(folder / "one/", 30s).read("login"), "prüfung");
  EXPECT_EQ(KeyringCredentialStore(folder / "two", 30s).read("login"), std::nullopt);

  // A stopped daemon keeps its name on the bus but never answers, so the read has to end by its
  // own 20 ms limit. The 10 s bound leaves room for a slow machine.
  keyring.signal(SIGSTOP);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(KeyringCredentialStore(folder / "one", 20ms).read("login"), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

}  // namespace
}  // namespace platform
