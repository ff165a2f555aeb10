/*
 * Checks FileKeyValueStore through the files it leaves behind: each test prepares a scratch
 * folder, opens a store on it, changes values and then mostly opens a second store to see what
 * reached the disk. Damaged files are to be set aside, unreadable ones left alone, and links
 * followed. Where the store cannot do its work, it keeps values in memory, tells of it through
 * trouble() and prints one line, which the tests catch by capturing stderr around the store's
 * opening and changes.
 */
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ScratchFolder.h"
#include "platform/stores/FileKeyValueStore.h"

namespace platform {
namespace {

TEST(FileKeyValueStore, EachChangeIsOnDiskAtOnceWithItsType) {
  const ScratchFolder folder;
  FileKeyValueStore store(folder / "new/folder");
  store.setBool("music", false);
  // This number needs all 64 bits: kept as a double, it would be rounded to INT64_MIN.
  store.setInteger("time", INT64_MIN + 1);
  store.setString("name", "Zoë \"7\"\n");
  // The byte 0xFF occurs in no valid UTF-8. Having stored and removed such a text must not spoil
  // the file for the other keys.
  store.setString("gone", "not UTF-8 \xFF");
  store.remove("gone");

  // Opened while the first store still lives, so the values cannot have been written only by its
  // destructor.
  const FileKeyValueStore next(folder / "new/folder");
  EXPECT_FALSE(next.getBool("music", true));
  EXPECT_EQ(next.getInteger("time", 0), INT64_MIN + 1);
  EXPECT_EQ(next.getString("name", ""), "Zoë \"7\"\n");
  EXPECT_EQ(next.getString("gone", "absent"), "absent");
  // A value of another type counts as absent: false is not read as 0, and the fallback comes back.
  EXPECT_EQ(next.getInteger("music", 7), 7);

  // What the game writes is its user's alone.
  namespace fs = std::filesystem;
  // Both folders are made by the store, and the outer one must be as closed as the inner one.
  for (const char* made : {"new", "new/folder"})
    EXPECT_EQ(fs::status(folder / made).permissions(), fs::perms::owner_all) << made;
  EXPECT_EQ(fs::status(folder / "new/folder/settings.json").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(FileKeyValueStore, ADamagedFileIsSetAsideAndReadsAsEmpty) {
  // Text cut off within a value, valid JSON that is no object, and an empty file all count as
  // damaged.
  for (const char* damaged : {R"({"music": fal)", "[false]", ""}) {
    const ScratchFolder folder;
    folder.write("settings.json", damaged);
    FileKeyValueStore store(folder.path());
    EXPECT_TRUE(store.getBool("music", true));
    store.setBool("music", false);
    EXPECT_FALSE(FileKeyValueStore(folder.path()).getBool("music", true));
    // The set aside copy must hold the old bytes unchanged, even after the store has written a new
    // file.
    EXPECT_EQ(readFile(folder / "settings.json.damaged"), damaged);
  }
}

TEST(FileKeyValueStore, ADamagedFileGivesBackTheNamedValuesThatStandWholeAndSaysSo) {
  struct Case {
    std::string_view damaged;
    std::string_view id;
  };
  for (const auto& [damaged, id] : {
           // The id holds an escaped quote, which must not be taken for its end. The width of 13
           // stands at the very end and might have been 130, so 0 is expected.
           Case{"{\n  \"a\": \"x\",\n  \"id\": \"12\\\"3\",\n  \"music\": false,\n  \"width\": 13", "12\"3"},
           Case{R"({"id": "123", "music": fal\x01se, "width": 1300})", "123"},
           Case{R"({"width": 1300, "id": "12)", ""},
           Case{R"(["id", "123"])", ""},
       }) {
    SCOPED_TRACE(damaged);
    const ScratchFolder folder;
    folder.write("settings.json", damaged);
    testing::internal::CaptureStderr();
    // The third argument names the keys that may be recovered from a damaged file.
    const FileKeyValueStore store(folder.path(), FileKeyValueStore::kSettings, {"id", "music", "width"});
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.getString("id", ""), id);
    // In the first case this value stands whole in the file, but it is not among the named keys.
    EXPECT_EQ(store.getString("a", ""), "");
    // A number that the file's end may have cut short is not taken.
    EXPECT_EQ(store.getInteger("width", 0), damaged.find("1300") == std::string_view::npos ? 0 : 1300);
    // An ASSERT leaves the test here if there is no message, as the next lines dereference it.
    ASSERT_TRUE(store.trouble());
    EXPECT_THAT(*store.trouble(), testing::HasSubstr("settings.json.damaged"));
    EXPECT_EQ(console, *store.trouble() + "\n");
  }
}

// As the player would, a test run by root reads a file of mode 000 all the same.
TEST(FileKeyValueStore, AFileThatIsThereButCannotBeReadIsToldAndNeverWrittenOver) {
  namespace fs = std::filesystem;
  const bool canBeLockedOut = ::geteuid() != 0;
  for (const bool isFolder : {true, false}) {
    // Only the case with the locked file depends on the user; a folder in the file's place cannot
    // be read as a file by root either.
    if (!isFolder && !canBeLockedOut) continue;
    SCOPED_TRACE(isFolder ? "a folder of that name" : "a file of mode 000");
    const ScratchFolder folder;
    const fs::path file = folder / "phone.json";
    if (isFolder) {
      fs::create_directory(file);
    } else {
      folder.write("phone.json", R"({"host.deviceId": "123"})");
      fs::permissions(file, fs::perms::none);
    }
    testing::internal::CaptureStderr();
    FileKeyValueStore store(folder.path(), "phone.json", {"host.deviceId"});
    store.setString("host.deviceId", "456");
    const std::string console = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(store.trouble());
    EXPECT_THAT(*store.trouble(), testing::HasSubstr("Cannot read " + file.string()));
    EXPECT_EQ(console, *store.trouble() + "\n");
    EXPECT_EQ(store.getString("host.deviceId", ""), "456");
    EXPECT_EQ(fs::is_directory(file), isFolder);
    // Unreadable is not the same as damaged: the content may be whole, so it is not moved away.
    EXPECT_FALSE(fs::exists(folder / "phone.json.damaged"));
    if (!isFolder) {
      // With reading allowed again, the old value shows that 456 stayed in memory and never
      // reached the file.
      fs::permissions(file, fs::perms::owner_read);
      EXPECT_EQ(FileKeyValueStore(folder.path(), "phone.json").getString("host.deviceId", ""), "123");
    }
  }
}

// A pipe would hold the start up for ever, a device feed it without end, and a huge file take long to read
// for nothing: each is told at once and left as it was.
TEST(FileKeyValueStore, AnythingButAPlainFileOfAFittingSizeIsToldAtOnceAndNeverWrittenOver) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    // Puts the case's file at the given path. An ASSERT within it leaves only this function, not
    // the test.
    std::function<void(const fs::path&)> make;
    fs::file_type kind;
  };
  // Valid JSON, and still valid with spaces after it, so that in the cases padded with them the
  // size alone decides.
  constexpr std::string_view kKept = R"({"host.deviceId": "123"})";
  const std::vector<Case> cases = {
      {"a link to an endless device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
       fs::file_type::symlink},
      {"a pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       fs::file_type::fifo},
      {"a gigabyte",
       [&](const fs::path& file) {
         std::ofstream(file) << kKept;
         // Growing the file this way writes no gigabyte of data where the file system supports
         // sparse files.
         fs::resize_file(file, std::uintmax_t{1} << 30);
       },
       fs::file_type::regular},
      {"a byte too many",
       [&](const fs::path& file) {
         std::ofstream(file) << kKept << std::string(FileKeyValueStore::kLargestFile + 1 - kKept.size(), ' ');
       },
       fs::file_type::regular},
  };
  // Asking a pipe or a device for its size is an error. This overload then returns a fixed value
  // instead of throwing, and so compares equal before and after.
  const auto sizeOf = [](const fs::path& file) {
    std::error_code none;
    return fs::file_size(file, none);
  };
  for (const auto& [name, make, kind] : cases) {
    SCOPED_TRACE(name);
    const ScratchFolder folder;
    const fs::path file = folder / "phone.json";
    make(file);
    const auto size = sizeOf(file);
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    FileKeyValueStore store(folder.path(), "phone.json", {"host.deviceId"});
    const auto took = std::chrono::steady_clock::now() - start;
    store.setString("host.deviceId", "456");
    const std::string console = testing::internal::GetCapturedStderr();

    EXPECT_LT(took, std::chrono::milliseconds(100));
    ASSERT_TRUE(store.trouble());
    EXPECT_THAT(*store.trouble(), testing::HasSubstr("Cannot read " + file.string()));
    EXPECT_EQ(console, *store.trouble() + "\n");
    EXPECT_EQ(store.getString("host.deviceId", ""), "456");
    // Looks at the path itself without following it, so a link replaced by a plain file would be
    // noticed.
    EXPECT_EQ(fs::symlink_status(file).type(), kind);
    EXPECT_EQ(sizeOf(file), size);
    EXPECT_FALSE(fs::exists(folder / "phone.json.damaged"));
  }

  // The other side of the bound: a file of exactly kLargestFile bytes is still read. The unnamed
  // stream closes at the end of its statement, before the store opens the file.
  const ScratchFolder folder;
  std::ofstream(folder / "phone.json")
      << kKept << std::string(FileKeyValueStore::kLargestFile - kKept.size(), ' ');
  const FileKeyValueStore largest(folder.path(), "phone.json");
  EXPECT_FALSE(largest.trouble());
  EXPECT_EQ(largest.getString("host.deviceId", ""), "123");
}

TEST(FileKeyValueStore, ALinkStaysALinkAndTheFileItLeadsToIsReadSetAsideAndWritten) {
  namespace fs = std::filesystem;
  const ScratchFolder folder;
  fs::create_directory(folder / "own");
  const fs::path link = folder / "own/settings.json";
  // Opens a new store on each call, so the value comes from the disk and not from an earlier
  // store's memory.
  const auto reopened = [&] { return FileKeyValueStore(folder / "own").getString("name", ""); };
  const auto isLink = [&] { return fs::is_symlink(link); };

  // To a plain file in another folder, by a relative path.
  fs::create_symlink("../elsewhere/kept.json", link);
  // The link's relative path counts from the folder that holds the link, so it leads here and not
  // to a place below the working directory.
  folder.write("elsewhere/kept.json", R"({"name": "kept"})");
  FileKeyValueStore(folder / "own").setString("name", "changed");
  // Renaming a new file onto the link's own path would have replaced the link; the store has to
  // write where it leads.
  EXPECT_TRUE(isLink());
  EXPECT_EQ(reopened(), "changed");

  // Damaged, the file it leads to is set aside beside itself and made afresh.
  folder.write("elsewhere/kept.json", R"({"name": "cut)");
  testing::internal::CaptureStderr();
  FileKeyValueStore(folder / "own").setString("name", "afresh");
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("kept.json.damaged"));
  EXPECT_TRUE(isLink());
  EXPECT_EQ(readFile(folder / "elsewhere/kept.json.damaged"), R"({"name": "cut)");
  EXPECT_EQ(reopened(), "afresh");

  // Leading to no file, it is a new one, made where it leads.
  fs::remove(folder / "elsewhere/kept.json");
  // A link to a missing file in an existing folder is no trouble, just as a missing settings file
  // is none.
  EXPECT_FALSE(FileKeyValueStore(folder / "own").trouble());
  FileKeyValueStore(folder / "own").setString("name", "new");
  EXPECT_TRUE(isLink());
  // The exact text also fixes the layout: an indent of two spaces and a line end after the last
  // brace.
  EXPECT_EQ(readFile(folder / "elsewhere/kept.json"), "{\n  \"name\": \"new\"\n}\n");

  // Into a folder that is not there, it is said, and no folder is made for it.
  fs::remove(link);
  fs::create_symlink(folder / "unmounted/settings.json", link);
  testing::internal::CaptureStderr();
  FileKeyValueStore store(folder / "own");
  store.setString("name", "for the run");
  const std::string console = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(store.trouble());
  EXPECT_THAT(*store.trouble(), testing::HasSubstr("Cannot write to " + (folder / "unmounted").string()));
  EXPECT_EQ(console, *store.trouble() + "\n");
  EXPECT_TRUE(isLink());
  // Unlike the store's own folder, which is made when missing, the folder a link leads into is
  // left missing.
  EXPECT_FALSE(fs::exists(folder / "unmounted"));
}

TEST(FileKeyValueStore, AFolderThatCannotBeWrittenIsToldAtOnceInOneLineAndValuesLastForTheRun) {
  const ScratchFolder folder;
  // A plain file stands where a folder is needed, so making the settings folder fails for root
  // too, which mere permissions would not ensure.
  folder.write("file", "");
  testing::internal::CaptureStderr();
  FileKeyValueStore store(folder / "file/settings");
  store.setBool("music", false);
  store.setBool("sound", false);
  const std::string console = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(store.trouble());
  EXPECT_THAT(*store.trouble(), testing::HasSubstr("Cannot write to"));
  EXPECT_EQ(console, *store.trouble() + "\n");
  EXPECT_FALSE(store.getBool("music", true));
  // A store on the folder above has no trouble.
  EXPECT_FALSE(FileKeyValueStore(folder.path()).trouble());
}

TEST(FileKeyValueStore, AFullDiskKeepsTheOldFileAndCostsOneConsoleLine) {
  const ScratchFolder folder;
  FileKeyValueStore store(folder.path());
  store.setString("text", "old");

  rlimit usual{};
  ::getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit is lowered, to 1,000 bytes per file. Keeping the hard one lets the process
  // raise the soft limit again without special rights.
  const rlimit full{1000, usual.rlim_max};
  // A write beyond the limit raises SIGXFSZ, which ends the process by default. Ignored, it leaves
  // the write to fail with an error, as on a full disk.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  testing::internal::CaptureStderr();
  ::setrlimit(RLIMIT_FSIZE, &full);
  store.setString("text", std::string(2000, 'x'));
  // This small change fails as well, because the 2,000 characters set before are still among the
  // values to write. Two failures must still give one line.
  store.setInteger("count", 3);
  ::setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);

  EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStderr(), '\n'), 1);
  EXPECT_EQ(store.getInteger("count", 0), 3);
  // The old text survives only if a failed write never touches the existing file, so it must not
  // be emptied before the new content is complete.
  EXPECT_EQ(FileKeyValueStore(folder.path()).getString("text", ""), "old");
}

}  // namespace
}  // namespace platform
