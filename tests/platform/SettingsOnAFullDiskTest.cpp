// Settings on a disk that has become full: the file keeps what it held, the player is told why, and the first
// change once there is room is kept.
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/mount.h>
#include <unistd.h>

#include "platform/ScratchFolder.h"
#include "platform/stores/FileKeyValueStore.h"
#include "platform/system/Files.h"

namespace platform {
namespace {

/// A small disk of its own, where the system lets the test make one.
class SmallDisk {
public:
  explicit SmallDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directory(folder_);
    isMounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (isMounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }

  bool isMounted() const { return isMounted_; }

  /// Takes every block that is left.
  void fill() const {
    const int descriptor = ::open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const std::string block(4096, 'f');
    while (::write(descriptor, block.data(), block.size()) > 0) {
    }
    ::close(descriptor);
  }
  void makeRoom() const { std::filesystem::remove(folder_ / "filler"); }

private:
  std::filesystem::path folder_;
  bool isMounted_ = false;
};

TEST(SettingsOnAFullDisk, KeepTheirFileSayWhyAndAreKeptOnceThereIsRoom) {
  const ScratchFolder scratch;
  const std::filesystem::path folder = scratch / "disk";
  const SmallDisk disk(folder);
  if (!disk.isMounted()) GTEST_SKIP() << "no file system can be mounted here";
  const std::filesystem::path file = folder / FileKeyValueStore::kSettings;

  FileKeyValueStore store(folder);
  store.setString("text", "old");
  const auto before = readFile(file);
  ASSERT_TRUE(before);
  disk.fill();
  testing::internal::CaptureStderr();
  store.setString("text", std::string(8192, 'n'));
  store.setInteger("count", 3);
  const std::string console = testing::internal::GetCapturedStderr();

  ASSERT_TRUE(store.unkept());
  EXPECT_THAT(*store.unkept(), testing::HasSubstr("The disk that holds " + folder.string() + " is full"));
  EXPECT_EQ(console, *store.unkept() + "\n");
  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "a draft is left";

  disk.makeRoom();
  store.setInteger("count", 4);
  EXPECT_FALSE(store.unkept());
  EXPECT_EQ(FileKeyValueStore(folder).getString("text", ""), std::string(8192, 'n'));
}

}  // namespace
}  // namespace platform
