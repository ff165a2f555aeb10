/*
 * Checks what the game learns from the system and asks of it: random numbers, the web browser, the
 * processors, a work queue's time and the user's folders. Quotas and folder rules are tried on
 * made-up texts and on files under a ScratchFolder, while affinity, thread time and the browser's
 * opener go through the real system. Environment and affinity outlast a test, so ScopedVariable
 * puts variables back and the affinity is put back by hand. The opener is a shell script that is
 * watched through the log it writes.
 */
#include <climits>
#include <cstdlib>
#include <ctime>
#include <future>
#include <initializer_list>
#include <utility>

#include <gmock/gmock.h>
#include <sched.h>
#include <unistd.h>

#include "platform/ScratchFolder.h"
#include "platform/Surroundings.h"
#include "platform/assets/AssetFolders.h"
#include "platform/system/Environment.h"
#include "platform/system/Folders.h"
#include "platform/system/Processors.h"
#include "platform/system/SeededRandom.h"
#include "platform/system/SystemBrowser.h"
#include "platform/system/WorkQueue.h"

namespace platform {
namespace {

TEST(SeededRandom, RepeatsForASeedAndCoversItsWholeRange) {
  SeededRandom random(7);
  // The widest range there is: its 2^32 values do not fit an int, so a width reckoned as an int
  // would overflow.
  const int first = random.between(INT_MIN, INT_MAX);
  std::set<int> seen;
  // The chance that 200 draws miss a given one of the four values is 0.75 to the 200th power.
  for (int draw = 0; draw < 200; ++draw) seen.insert(random.between(-1, 2));
  EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 2));
  // With its ends the wrong way round, a range gives its first end.
  EXPECT_EQ(random.between(5, 4), 5);
  random.seed(7);
  EXPECT_EQ(random.between(INT_MIN, INT_MAX), first);
}

TEST(SystemBrowser, HandsOverWebAddressesUntouchedAndNothingElse) {
  const ScratchFolder folder;
  // The script writes its arguments, one to a line, to opener.log beside itself. An address split
  // in two would show as two lines, and a refused one that got through as a line of its own.
  const auto opener = folder.write("opener", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.log\"\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  SystemBrowser browser(opener);
  for (const char* refused : {"file:///etc/passwd", "--help", "", "https://a.example/ b"})
    browser.open(refused);
  // A shell would run both id commands and end the command at the semicolon. The address has to
  // arrive as one argument with all of this unchanged.
  const std::string address = "https://a.example/?a=$(id)&b=`id`;c";
  browser.open(address);
  // The opener runs as a process of its own, so its log is polled for rather than read once.
  EXPECT_TRUE(eventually([&] { return readFile(folder / "opener.log") == address + "\n"; }));
}

TEST(SystemBrowser, IsStartedWithThePlayersOwnEnvironment) {
  const ScratchFolder folder;
  // Without a colon, "${NAME-none}" gives "none" for an unset variable but not for an empty one,
  // so a variable passed on as empty would fail the test.
  const auto opener = folder.write(
      "opener", "#!/bin/sh\necho \"${SPINHALL_GIVEN-none} ${SPINHALL_NOT_GIVEN-none}\" >> \"$0.log\"\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // Both guards are made before the game's own values are set, so their destructors also undo
  // "own", which the process itself sees until then.
  const ScopedVariable given("SPINHALL_GIVEN", "players");
  const ScopedVariable notGiven("SPINHALL_NOT_GIVEN", std::nullopt);
  setForTheGameAlone("SPINHALL_GIVEN", "own");
  setForTheGameAlone("SPINHALL_NOT_GIVEN", "own");
  EXPECT_STREQ(std::getenv("SPINHALL_GIVEN"), "own");
  EXPECT_STREQ(std::getenv("SPINHALL_NOT_GIVEN"), "own");
  SystemBrowser(opener).open("https://a.example/");
  EXPECT_TRUE(eventually([&] { return readFile(folder / "opener.log") == "players none\n"; }));
}

TEST(Processors, AreThoseOfTheAffinityAndTheControlGroupsQuota) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  // Takes the first processor that this thread may run on, as asking for another could fail: where
  // 4 to 7 are allowed it is 4, not 0.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &all)) continue;
    CPU_SET(cpu, &one);
    break;
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(usableProcessors(), 1u);
  // Put back before anything else is counted: the tests after this one run in the same thread and
  // would go on with one processor.
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  // At most, not equal, since a control group's quota may allow fewer than the mask does.
  EXPECT_LE(usableProcessors(), static_cast<unsigned>(CPU_COUNT(&all)));

  // Quota over period, rounded up: 150000 in 100000 is one and a half and counts as 2, 50000
  // counts as 1. "max", an empty text and a negative quota set no limit and give no number.
  EXPECT_EQ(processorsOfQuota("max 100000"), std::nullopt);
  EXPECT_EQ(processorsOfQuota("200000 100000"), 2u);
  EXPECT_EQ(processorsOfQuota("150000 100000"), 2u);
  EXPECT_EQ(processorsOfQuota("50000 100000"), 1u);
  EXPECT_EQ(processorsOfQuota(""), std::nullopt);
  EXPECT_EQ(processorsOfQuota(-1, 100000), std::nullopt);
  EXPECT_EQ(processorsOfQuota(400000, 100000), 4u);
}

// Machines mount the hierarchies in several places: cgroup 2 alone, cgroup 1 with "cpu" and "cpuacct" joined
// or apart, beside a unified hierarchy that holds no controller, or a container's own group at the mount's
// root.
TEST(Processors, TheQuotaIsFoundWhereverTheControlGroupsAreMounted) {
  // The groups are in the form of /proc/self/cgroup and the mounts in that of
  // /proc/self/mountinfo. The files are named relative to a folder that stands for the root, and
  // the layout labels a failure.
  struct Case {
    const char* layout;
    const char* groups;
    const char* mounts;
    std::vector<std::pair<const char*, const char*>> files;
    std::optional<unsigned> quota;
  };
  // The controllers stand among the options at a line's end. A search for "cpu" that also took
  // "cpuacct" could go to the wrong mount.
  const char* hybrid =
      "36 27 0:32 / /sys/fs/cgroup rw - tmpfs tmpfs rw,mode=755\n"
      "37 36 0:33 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
      "38 36 0:34 / /sys/fs/cgroup/cpuacct rw,relatime - cgroup cgroup rw,cpuacct\n"
      "46 36 0:42 / /sys/fs/cgroup/unified rw,relatime shared:9 - cgroup2 cgroup2 rw\n";
  for (const Case& c : {
           // An outer group's limit binds too: the game's own scope says "max", but user.slice
           // allows 300000 in 100000, hence 3. In the container's case the mount already begins at
           // /docker/abc, so that part of the group's path is not looked for below the mount
           // point. In the case with a blank, \040 is mountinfo's way to write a space.
           Case{"cgroup 2",
                "0::/user.slice/game.scope\n",
                "30 25 0:26 / /sys/fs/cgroup rw,nosuid shared:4 - cgroup2 cgroup2 rw,nsdelegate\n",
                {{"sys/fs/cgroup/user.slice/game.scope/cpu.max", "max 100000\n"},
                 {"sys/fs/cgroup/user.slice/cpu.max", "300000 100000\n"},
                 {"sys/fs/cgroup/cpu.max", "max 100000\n"}},
                3},
           Case{"cgroup 1, cpu and cpuacct joined",
                "2:cpu,cpuacct:/game\n1:name=systemd:/game\n",
                "25 20 0:22 / /sys/fs/cgroup/cpu,cpuacct rw - cgroup cgroup rw,cpu,cpuacct\n",
                {{"sys/fs/cgroup/cpu,cpuacct/game/cpu.cfs_quota_us", "250000\n"},
                 {"sys/fs/cgroup/cpu,cpuacct/game/cpu.cfs_period_us", "100000\n"}},
                3},
           Case{"cgroup 1 apart, beside a unified hierarchy",
                "2:cpuacct:/\n1:cpu:/game\n0::/\n",
                hybrid,
                {{"sys/fs/cgroup/cpu/cpu.cfs_quota_us", "-1\n"},
                 {"sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"},
                 {"sys/fs/cgroup/cpu/game/cpu.cfs_quota_us", "200000\n"},
                 {"sys/fs/cgroup/cpu/game/cpu.cfs_period_us", "100000\n"}},
                2},
           Case{"a container's group at the mount's root",
                "1:cpu:/docker/abc\n",
                "50 40 0:33 /docker/abc /sys/fs/cgroup/cpu ro - cgroup cgroup rw,cpu\n",
                {{"sys/fs/cgroup/cpu/cpu.cfs_quota_us", "100000\n"},
                 {"sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
                1},
           Case{"a mount point with a blank",
                "0::/\n",
                "30 25 0:26 / /srv/control\\040groups rw - cgroup2 cgroup2 rw\n",
                {{"srv/control groups/cpu.max", "400000 100000\n"}},
                4},
           Case{"no quota anywhere", "1:cpu:/game\n0::/\n", hybrid, {}, std::nullopt},
       }) {
    // A new root in each turn, so that no case finds the files of the one before.
    const ScratchFolder top;
    for (const auto& [file, text] : c.files) {
      std::filesystem::create_directories((top / file).parent_path());
      top.write(file, text);
    }
    EXPECT_EQ(quotaOfTheControlGroups(c.groups, c.mounts, top.path()), c.quota) << c.layout;
  }
}

TEST(Processors, MesaDrawsOnFourThreadsAtTheDesignsSizeTwiceAsManyAtTwiceItsSidesUnlessThePlayerSays) {
  struct Case {
    unsigned processors;
    long long pixels;
    const char* setting;
    std::optional<unsigned> threads;
  };
  constexpr long long kDesign = 960 * 540;
  // The threads grow with the square root of the pixels and stop at the processors: four times the
  // design's pixels ask for 4 * 2 = 8, which 15 processors give and 6 cut to 6. No pixels still
  // leave one thread. The setting "12" leaves the number to the player, so none is given, while an
  // empty setting counts as unset.
  for (const Case& c :
       {Case{15, kDesign, nullptr, 4}, Case{15, kDesign, "", 4}, Case{2, kDesign, nullptr, 2},
        Case{15, 4 * kDesign, nullptr, 8}, Case{6, 4 * kDesign, nullptr, 6},
        Case{64, 16 * kDesign, nullptr, 16}, Case{15, kDesign / 4, nullptr, 2}, Case{15, 0, nullptr, 1},
        Case{15, kDesign, "12", std::nullopt}, Case{1, kDesign, nullptr, 1}}) {
    EXPECT_EQ(rasteriserThreads(c.processors, c.pixels, c.setting), c.threads)
        << c.processors << " processors, " << c.pixels << " pixels, " << (c.setting ? c.setting : "unset");
  }
}

// The frames' share of the processors is reckoned from the threads that Mesa draws with.
TEST(Processors, TheThreadsInUseAreThoseThatTheSettingSaysWithinTheProcessors) {
  const unsigned processors = usableProcessors();
  // "0" is raised to 1 and "100000" cut to the processors there are; a text that is no number, or
  // is empty, stands for all of them.
  for (const auto& [setting, threads] : std::initializer_list<std::pair<const char*, unsigned>>{
           {"1", 1}, {"0", 1}, {"100000", processors}, {"many", processors}, {"", processors}}) {
    const ScopedVariable variable("LP_NUM_THREADS", setting);
    EXPECT_EQ(rasteriserThreadsInUse(), threads) << '"' << setting << '"';
  }
}

// Pictures decoded for a screen to come are told apart from the frames' own cost by their threads' time.
TEST(WorkQueue, TellsWhatItsThreadsHaveRun) {
  WorkQueue queue(2);
  const double before = queue.processorSeconds();
  std::promise<void> done;
  queue.post([&done] {
    // Until the thread itself has run 60 ms, however busy the machine.
    timespec ran{};
    // The seconds are looked at too, because tv_nsec starts over at each full second. A clock that
    // fails ends the loop instead of hanging the test.
    while (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ran) == 0 && ran.tv_sec == 0 && ran.tv_nsec < 60'000'000) {
    }
    done.set_value();
  });
  done.get_future().wait();
  // One millisecond less than the job ran, as slack between two ways of reading the time.
  EXPECT_GE(queue.processorSeconds() - before, 0.059);
}

TEST(UserFolders, FollowXdgUnlessOneIsChosen) {
  const ScopedVariable home("HOME", "/home/ann");
  const ScopedVariable config("XDG_CONFIG_HOME", "/conf");
  // A relative path does not count, so the data folder falls back to .local/share under the HOME
  // set above.
  const ScopedVariable data("XDG_DATA_HOME", "relative/and/so/ignored");
  EXPECT_EQ(UserFolders::find().settings, "/conf/spinhall");
  EXPECT_EQ(UserFolders::find().data, "/home/ann/.local/share/spinhall");
  EXPECT_EQ(UserFolders::find("/games").settings, "/games");
}

// What another user made, or may write to, on the way to the game's folders, could be made to hold what they
// like, or to put their socket in the place of the game's. A test run by root can give folders to another
// user.
TEST(UserFolders, AFolderThatAnotherUserOwnsOrMayWriteToIsRefusedInALineThatNamesIt) {
  namespace fs = std::filesystem;
  const ScratchFolder scratch;
  // Gives the refusal's message, or an empty text where the folder is accepted. An exception of
  // another type passes through and fails the test.
  const auto refusal = [](const fs::path& folder) -> std::string {
    try {
      refuseIfShared(folder);
      return "";
    } catch (const std::runtime_error& error) {
      return error.what();
    }
  };
  const auto writableBy = [&](const char* folder) {
    return "other users can write to " + (scratch / folder).string();
  };

  // Above it, /tmp may be written to by all, but is sticky and root's.
  fs::create_directories(scratch / "own/kept");
  EXPECT_EQ(refusal(scratch / "own/kept"), "");
  // Folders not made yet are no reason to refuse: those that exist above them decide.
  EXPECT_EQ(refusal(scratch / "own/not/made/yet"), "");

  fs::create_directories(scratch / "open/kept");
  // Set after the folder is made, as the umask would take bits away from a mode given at its
  // making.
  fs::permissions(scratch / "open", fs::perms::all);
  for (const char* named : {"open", "open/kept", "open/not/made"})
    EXPECT_THAT(refusal(scratch / named), testing::HasSubstr(writableBy("open"))) << named;
  // The link lies in a folder that is in order, so the refusal shows that the way to its target is
  // judged as well.
  fs::create_directory_symlink(scratch / "open/kept", scratch / "own/link");
  EXPECT_THAT(refusal(scratch / "own/link"), testing::HasSubstr(writableBy("open")));

  // A sticky folder keeps what is in it from others, but not from being joined by what they make.
  fs::create_directory(scratch / "sticky");
  fs::permissions(scratch / "sticky", fs::perms::all | fs::perms::sticky_bit);
  EXPECT_THAT(refusal(scratch / "sticky"), testing::HasSubstr(writableBy("sticky")));

  // Giving files to another user takes root, so any other user's run ends here.
  if (::geteuid() != 0) return;
  // The second path is a folder whose attributes are copied. The sticky folder is root's here, as
  // /tmp is, so what lies in it is accepted though the folder itself was not.
  fs::create_directory(scratch / "sticky/kept", scratch / "own/kept");
  EXPECT_EQ(refusal(scratch / "sticky/kept"), "");
  constexpr uid_t kNobody = 65534;
  fs::create_directories(scratch / "theirs/kept");
  ASSERT_EQ(::chown((scratch / "theirs").c_str(), kNobody, kNobody), 0);
  for (const char* named : {"theirs", "theirs/kept"}) {
    EXPECT_THAT(refusal(scratch / named),
                testing::HasSubstr((scratch / "theirs").string() + " belongs to another user"))
        << named;
  }
  fs::create_directory_symlink(scratch / "own/kept", scratch / "own/their link");
  // lchown changes the link itself, where chown would follow it and give away own/kept. The target
  // stays in order, so it is the link's owner that is refused.
  ASSERT_EQ(::lchown((scratch / "own/their link").c_str(), kNobody, kNobody), 0);
  EXPECT_THAT(refusal(scratch / "own/their link"), testing::HasSubstr("belongs to another user"));
}

// Older versions made every folder open to other users.
TEST(UserFolders, TheGamesOwnAreClosedToOthersAndAChosenOneIsLeftAsItIs) {
  namespace fs = std::filesystem;
  const ScratchFolder folder;
  const ScopedVariable config("XDG_CONFIG_HOME", (folder / "config").string());
  const ScopedVariable data("XDG_DATA_HOME", (folder / "data").string());
  const auto openToAll = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                         fs::perms::others_read | fs::perms::others_exec;
  for (const char* made : {"config/spinhall", "data/spinhall/update/versions/0123", "chosen"}) {
    fs::create_directories(folder / made);
  }
  // Sets the modes once all folders exist, so the result does not hang on the umask. The scratch
  // folder itself is not among the entries.
  for (const auto& entry : fs::recursive_directory_iterator(folder.path())) fs::permissions(entry, openToAll);

  UserFolders::find().keepOwnPrivate();
  UserFolders::find(folder / "chosen").keepOwnPrivate();
  // Built for what its constructor does to the update's folders before the modes are read below.
  const AssetFolders assets(folder / "installed", UserFolders::find().data / "update");

  for (const char* own : {"config/spinhall", "data/spinhall", "data/spinhall/update/versions/0123"}) {
    EXPECT_EQ(fs::status(folder / own).permissions(), fs::perms::owner_all) << own;
  }
  // The folders that the XDG variables name hold other programs' files too, so they keep their
  // mode, as the chosen one does.
  for (const char* others : {"config", "data", "chosen"})
    EXPECT_EQ(fs::status(folder / others).permissions(), openToAll) << others;
}

}  // namespace
}  // namespace platform
