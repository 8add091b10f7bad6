#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "engine/platform/settings_fixture.h"
#include "support/emulator_limits.h"
#include "support/log_capture.h"

namespace engine {
namespace {

// Runs `body` in a child process that ends with `_exit`, as a game process that stops without
// any clean-up would. The child fails (and so the test) when `body` does not return within
// `seconds`.
template <typename Body>
void inChildProcess(Body body, unsigned seconds = 10) {
    // The child has its own copy of the store and of the test framework, so values it sets do not
    // show up in the parent, and a failed expectation inside it does not fail the test. Only the
    // result of `body` counts, passed back as exit code 0 or 1. The asserts here leave this helper
    // alone; the calling test goes on after them.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGALRM keeps its default action, which ends the process. A body that blocks is
        // therefore killed by a signal, `WIFEXITED` is false, and the parent's `waitpid` returns
        // instead of waiting for good.
        alarm(seconds);
        // `_exit` skips destructors and exit handlers, so nothing can save on the way out and hide
        // a missing flush.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

using SettingsStoreTest = SettingsFolderTest;

TEST_F(SettingsStoreTest, ValuesSurviveAProcessRestartWithTheirTypes) {
    SKIP_WHERE_FORK_FAILS();
    inChildProcess([&] {
        store().setString("name", "MTIzNDU=");
        store().setString("empty", "");
        store().setString("quote", "a \"b\"\n\\c");
        store().setString(std::string("nul\0key", 7), std::string("\0\xff", 2));
        store().setBool("music", true);
        store().setInt("coins", -2147483647 - 1);
        store().setFloat("volume", 0.35f);
        store().setFloat("tiny", std::numeric_limits<float>::denorm_min());
        return store().flush();
    });
    store().setDataFolder(folder_);  // what the restarted game reads

    EXPECT_EQ(store().getString("name"), "MTIzNDU=");
    EXPECT_TRUE(store().contains("empty"));
    EXPECT_EQ(store().getString("empty", "fallback"), "");
    EXPECT_EQ(store().getString("quote"), "a \"b\"\n\\c");
    EXPECT_EQ(store().getString(std::string("nul\0key", 7)), std::string("\0\xff", 2));
    EXPECT_TRUE(store().getBool("music"));
    EXPECT_EQ(store().getInt("coins"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(store().getFloat("volume"), 0.35f);
    EXPECT_EQ(store().getFloat("tiny"), std::numeric_limits<float>::denorm_min());
}

TEST_F(SettingsStoreTest, FilesOfEarlierBuildsStillRead) {
    // Byte for byte as the first builds wrote it.
    placeFile(
        "{\"version\":1,\"entries\":{\"coins\":{\"string\":\"MTAw\"},\"level\":{\"int\":3},"
        "\"music\":{\"bool\":false},\"volume\":{\"float\":0.5}}}");
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getString("coins"), "MTAw");
    EXPECT_EQ(store().getInt("level"), 3);
    // The fallback is the opposite of the stored value, so false can only come from the file.
    EXPECT_FALSE(store().getBool("music", true));
    EXPECT_FLOAT_EQ(store().getFloat("volume"), 0.5f);
}

TEST_F(SettingsStoreTest, MissingKeysAndStringEntriesGiveTheFallback) {
    store().setString("text", "12");
    // The text looks like a number but is not converted: an int read of a string entry gives the
    // fallback 7, not 12.
    EXPECT_EQ(store().getInt("text", 7), 7);
    EXPECT_EQ(store().getInt("absent", 9), 9);
    EXPECT_FALSE(store().getBool("absent"));
    EXPECT_EQ(store().getString("absent", "x"), "x");
    store().remove("text");
    EXPECT_FALSE(store().contains("text"));
}

TEST_F(SettingsStoreTest, ChangesWithoutFlushAreLostWhenTheProcessDies) {
    SKIP_WHERE_FORK_FAILS();
    store().setInt("level", 3);
    ASSERT_TRUE(store().flush());
    inChildProcess([&] {
        store().setInt("level", 4);  // the game is killed before it flushes
        return true;
    });
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("level"), 3);
}

TEST_F(SettingsStoreTest, TemporaryFilesLeftByInterruptedWritesAreIgnoredAndCleared) {
    store().setInt("level", 5);
    ASSERT_TRUE(store().flush());
    // Both shapes of leftover name are planted, the plain suffix and the one with a random tail,
    // each with text cut off in the middle.
    writeWholeFile(store().filePath() + ".tmp", "{\"version\":1,\"entr");  // an early build's
    writeWholeFile(store().filePath() + ".tmp-a1B2c3", "{\"vers");

    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("level"), 5);
    store().setInt("level", 6);
    ASSERT_TRUE(store().flush());
    // The whole folder is compared, so a leftover of either shape would fail here. The backup is
    // there because this was the second save, and the lock file stays between saves.
    EXPECT_EQ(folderNames(folder_), (std::vector<std::string>{"settings.json", "settings.json.bak",
                                                              "settings.json.lock"}));
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("level"), 6);
}

TEST_F(SettingsStoreTest, TheLastGoodFileIsTheBackupAndADamagedFileStartsFromIt) {
    store().setInt("level", 7);
    ASSERT_TRUE(store().flush());
    store().setInt("level", 8);
    ASSERT_TRUE(store().flush());  // the file of level 7 becomes the backup
    writeWholeFile(store().filePath(), "{\"version\":1,\"entries\":{\"level\":{\"int\":");

    LogCapture log;
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("level"), 7);
    EXPECT_EQ(log.count("cannot be read whole (cut short): 0 entries read back, 1 lost"), 1);
    EXPECT_EQ(log.count("starting from the backup"), 1);

    // The next save keeps the damaged file and leaves the backup alone.
    const std::string backup = readWholeFile(store().backupPath());
    store().setInt("level", 9);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(readWholeFile(store().filePath() + ".damaged-1"),
              "{\"version\":1,\"entries\":{\"level\":{\"int\":");
    EXPECT_EQ(readWholeFile(store().backupPath()), backup);
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("level"), 9);
}

TEST_F(SettingsStoreTest, AMissingFileBesideABackupStartsFromTheBackup) {
    // A crash between keeping a damaged file and renaming the new one over it.
    store().setInt("level", 4);
    ASSERT_TRUE(store().flush());
    store().setInt("coins", 10);  // a second save keeps the first file as the backup
    ASSERT_TRUE(store().flush());
    // At this point the backup holds level 4 without coins, as the first save wrote it. With the
    // main file gone, the start has to find that backup even though there is no damaged file to
    // report.
    ASSERT_EQ(unlink(store().filePath().c_str()), 0);
    LogCapture log;
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("level"), 4);
    EXPECT_EQ(log.count("starting from the backup"), 1);
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsKeptBesideTheNewOneNeverOverwritten) {
    const std::string damaged[] = {
        "{\"version\":1,\"entries\":{\"level\":{\"int\":",        // truncated by a full disk
        "{\"version\":1,\"entries\":{\"volume\":{\"float\":}}}",  // an early build's NaN
        "not json at all",
        "[1,2,3]",
        std::string("\0\0\0\0", 4),
        // Readable, but with an entry of no known shape: the whole file is kept as it was.
        "{\"version\":1,\"entries\":{\"good\":{\"int\":4},\"bad\":{\"int\":\"x\"}}}",
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        // A clean folder for each case: a backup left by the case before would change how the
        // store starts, and an older damaged copy would take the number 1 expected below.
        std::system(("rm -rf '" + folder_ + "'").c_str());
        placeFile(bytes);
        LogCapture log;
        store().setDataFolder(folder_);
        // A file that parses but holds a bad entry gives one line from the store, while a file
        // that cannot be read at all gives two.
        EXPECT_EQ(log.count("settings:"), log.count("damaged entries") ? 1 : 2);
        EXPECT_EQ(readWholeFile(store().filePath()), bytes);  // untouched until a save

        // A new value makes sure there is something to write. The save then has to move the odd
        // file aside byte for byte before the new one takes its name.
        store().setInt("unsaved", 1);
        ASSERT_TRUE(store().flush());
        EXPECT_EQ(readWholeFile(store().filePath() + ".damaged-1"), bytes);
        store().setDataFolder(folder_);
        EXPECT_EQ(store().getInt("unsaved"), 1);
    }
}

TEST_F(SettingsStoreTest, DamagedCopiesAreBoundedAndTheOldestMakesRoom) {
    // Two rounds more than the limit, so that room has to be made twice.
    for (int round = 1; round <= SettingsStore::kMaxDamagedCopies + 2; ++round) {
        placeFile("damaged " + std::to_string(round));
        // Distinct ages, oldest first, whatever the clock's resolution.
        const std::string path = store().filePath();
        // The round number becomes the access and modification time in seconds, so round 1 is the
        // oldest. Files made within one clock tick would otherwise tie, and which copy is dropped
        // would be left to chance.
        timespec times[2] = {{round, 0}, {round, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
        store().setDataFolder(folder_);
        // No value is set in this loop, yet the flush still has work to do: starting from a
        // damaged file is itself a reason to save and to put that file aside.
        ASSERT_TRUE(store().flush());
    }
    int copies = 0;
    std::vector<std::string> kept;
    for (const std::string& name : folderNames(folder_)) {
        if (name.find(".damaged-") == std::string::npos) continue;
        ++copies;
        kept.push_back(readWholeFile(folder_ + "/" + name));
    }
    EXPECT_EQ(copies, SettingsStore::kMaxDamagedCopies);
    // The names were sorted by copy number, which need not follow the rounds, so the contents are
    // sorted instead. With seven rounds the numbers have one digit, and text order equals number
    // order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept.front(), "damaged 3");  // rounds 1 and 2 made room
    EXPECT_EQ(kept.back(), "damaged 7");
}

TEST_F(SettingsStoreTest, NonFiniteFloatsAreRefusedAndNeverReachTheFile) {
    store().setFloat("volume", 0.25f);
    LogCapture log;
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        store().setFloat("volume", bad);
        store().setFloat("fresh", bad);
    }
    // Three bad values for two keys give six refusals. The key that had a value keeps 0.25, and
    // the new key is not created.
    EXPECT_EQ(log.count("not set"), 6);
    EXPECT_FLOAT_EQ(store().getFloat("volume"), 0.25f);
    EXPECT_FALSE(store().contains("fresh"));
    ASSERT_TRUE(store().flush());
    store().setDataFolder(folder_);
    EXPECT_EQ(log.count("cannot be read"), 0);
    EXPECT_FLOAT_EQ(store().getFloat("volume"), 0.25f);
}

// What is not a regular file under the store's own names (the file, its backup, its lock) is
// refused at once (the start never waits on a FIFO), moved aside at the first save like a
// damaged file, and saving goes on at every start after.
TEST_F(SettingsStoreTest, WhatIsNotAFileUnderTheStoresNamesIsMovedAsideAndSavingGoesOn) {
    SKIP_WHERE_FORK_FAILS();
    struct Kind {
        const char* what;
        std::function<void(const std::string& path)> make;
    };
    const Kind kinds[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"a device", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
        {"a folder",
         [](const std::string& p) {
             ASSERT_EQ(mkdir(p.c_str(), 0755), 0);
             writeWholeFile(p + "/inside", "x");
         }},
    };
    for (const char* suffix : {"", ".bak", ".lock"}) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.what) + " as settings.json" + suffix);
            std::system(("rm -rf '" + folder_ + "'").c_str());
            std::filesystem::create_directories(folder_);
            const std::string path = store().filePath() + suffix;
            kind.make(path);
            inChildProcess(
                [&] {
                    LogCapture log;
                    store().setDataFolder(folder_);
                    bool saved = true;
                    for (int level = 1; level <= 3; ++level) {
                        store().setInt("level", level);
                        saved = store().flush() && saved;
                    }
                    struct stat info;
                    return saved && log.count("cannot save") == 0 &&
                           lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                           lstat((path + ".damaged-1").c_str(), &info) == 0 &&
                           !S_ISREG(info.st_mode);
                },
                5);
            store().setDataFolder(folder_);
            EXPECT_EQ(store().getInt("level"), 3);
        }
    }
}

// Another game process in the middle of a save holds the lock: a flush never waits for it (a
// frame would stall) but says so, and a later one, once the lock is free, saves.
TEST_F(SettingsStoreTest, ALockHeldByAnotherProcessNeverStallsAFlush) {
    SKIP_WHERE_FORK_FAILS();
    store().setInt("level", 1);
    ASSERT_TRUE(store().flush());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = open(store().lockPath().c_str(), O_RDWR);
        const bool locked = fd >= 0 && flock(fd, LOCK_EX) == 0;
        const char byte = locked ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        usleep(1000 * 1000);  // a second: a flush that waited would get through
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1) << "the child could not take the lock";
    const std::string before = readWholeFile(store().filePath());

    LogCapture log;
    store().setInt("level", 2);
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(store().saveWaitsForLock());
    EXPECT_FALSE(store().savingFails());  // waiting, not failing
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(readWholeFile(store().filePath()), before);
    EXPECT_EQ(log.count("another process is saving"), 1);

    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(store().flush());
    EXPECT_FALSE(store().saveWaitsForLock());
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("level"), 2);
}

TEST_F(SettingsStoreTest, AFileAboveTheCapIsRefusedBeforeItIsRead) {
    std::filesystem::create_directories(folder_);
    {
        // Writing one byte at offset `kMaxFileBytes` gives a file of exactly one byte more than
        // the cap, without writing the gap. The inner scope closes the stream, so the full size is
        // on disk before the store looks.
        std::ofstream big(store().filePath(), std::ios::binary);
        big.seekp(SettingsStore::kMaxFileBytes);
        big.put('}');
    }
    LogCapture log;
    store().setDataFolder(folder_);
    EXPECT_EQ(log.count("above the cap"), 1);
    ASSERT_TRUE(store().flush());  // the big file is kept aside, not lost
    struct stat info;
    ASSERT_EQ(stat((store().filePath() + ".damaged-1").c_str(), &info), 0);
    EXPECT_EQ(static_cast<std::size_t>(info.st_size), SettingsStore::kMaxFileBytes + 1);
}

// A disk that fills up: the file size limit makes every write past a few bytes fail, as a full
// disk does, in a child so the limit ends with it.
TEST_F(SettingsStoreTest, AFullDiskFailsTheFlushKeepsTheOldFileAndIsLoggedOnce) {
    SKIP_WHERE_FORK_FAILS();
    store().setInt("level", 2);
    ASSERT_TRUE(store().flush());
    const std::string before = readWholeFile(store().filePath());
    inChildProcess([&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t hard = limit.rlim_max;
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        bool allFailed = true;
        for (int level = 3; level < 100; ++level) {
            store().setInt("level", level);
            allFailed = !store().flush() && allFailed;
        }
        const bool failing = store().savingFails();
        const rlimit lifted{hard, hard};
        setrlimit(RLIMIT_FSIZE, &lifted);
        const bool recovered = store().flush() && !store().savingFails();
        return allFailed && failing && recovered && log.count("cannot save") == 1 &&
               log.count("works again") == 1;
    });
    EXPECT_NE(before, readWholeFile(store().filePath()));
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("level"), 99);
}

// A file system that is really full: a tmpfs of 64 KB, mounted in a mount namespace of the
// child's own (gone with it), where the machine allows that; skipped elsewhere.
TEST_F(SettingsStoreTest, ASmallFileSystemFilledUpFailsTheFlushAndKeepsTheOldFile) {
    SKIP_WHERE_FORK_FAILS();
    const std::string tiny = root_ + "/tiny";
    ASSERT_EQ(mkdir(tiny.c_str(), 0755), 0);
    constexpr int kCannotMount = 77;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", tiny.c_str(), "tmpfs", 0, "size=64k") != 0) {
            _exit(kCannotMount);
        }
        store().setDataFolder(tiny);
        store().setInt("level", 1);
        bool ok = store().flush();
        const std::string before = readWholeFile(store().filePath());
        {
            std::ofstream filler(tiny + "/filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            }
        }
        LogCapture log;
        store().setString("long", std::string(8192, 'y'));
        for (int i = 0; i < 20; ++i) ok = !store().flush() && ok;
        ok = ok && store().savingFails() && log.count("No space left on device") == 1;
        ok = ok && readWholeFile(store().filePath()) == before;
        unlink((tiny + "/filler").c_str());
        ok = ok && store().flush();
        store().setDataFolder(tiny);
        _exit(ok && store().getString("long").size() == 8192 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed";
    if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SettingsStoreTest, NothingIsWrittenWhenNothingChangedAndABatchWritesOnce) {
    store().setInt("level", 4);
    ASSERT_TRUE(store().flush());
    // The file is deleted so that its absence shows whether a flush wrote anything. An unchanged
    // value must leave it missing even though the flush reports true.
    ASSERT_EQ(unlink(store().filePath().c_str()), 0);
    store().setInt("level", 4);  // the same value: no change
    ASSERT_TRUE(store().flush());
    EXPECT_FALSE(std::filesystem::exists(store().filePath()));
    {
        // While the batch lives, each flush reports true but puts off the write. The end of the
        // scope does the one write, with the last value, 50.
        SettingsStore::Batch batch;
        for (int coins = 1; coins <= 50; ++coins) {
            store().setInt("coins", coins);
            ASSERT_TRUE(store().flush());
        }
        EXPECT_FALSE(std::filesystem::exists(store().filePath()));  // waits for the batch
    }
    ASSERT_TRUE(std::filesystem::exists(store().filePath()));
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("coins"), 50);
    // Level was not changed in the batch and its file was deleted, so finding it shows that a save
    // writes all entries and not just the changed ones.
    EXPECT_EQ(store().getInt("level"), 4);
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeMadeFailsEveryFlushWithOneLine) {
    // A path below a plain file cannot become a folder for any user, whereas a folder without
    // write permission would not stop root.
    writeWholeFile(root_ + "/plain", "a file, not a folder");
    store().setDataFolder(root_ + "/plain/data");
    LogCapture log;
    for (int i = 0; i < 50; ++i) {
        store().setInt("level", i);
        EXPECT_FALSE(store().flush());
    }
    EXPECT_TRUE(store().savingFails());
    EXPECT_EQ(log.count("cannot save"), 1);
}

}  // namespace
}  // namespace engine
