// Game processes killed (SIGKILL) at random moments while they save: no save that a flush
// reported is ever lost, and no file is ever left damaged, even with two savers on one folder
// (where the last save wins whole, so one saver's entries may go back to the other's view).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/settings_fixture.h"
#include "support/emulator_limits.h"
#include "support/log_capture.h"

namespace engine {
namespace {

// Enough kills to land in every step of a save many times over, bounded in time for slow
// (sanitized) builds.
constexpr int kKills = 300;
constexpr auto kTimeBound = std::chrono::seconds(40);

struct Saver {
    pid_t pid = -1;
    int acknowledged = -1;  // read from the pipe: the highest count whose flush said true
    int pipe = -1;
};

// A child that counts up under `key`, flushing each step, with some level entries to make the
// file a few kilobytes, and reports every successful flush.
Saver startSaver(const std::string& folder, const std::string& key) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    Saver saver;
    saver.pid = fork();
    if (saver.pid == 0) {
        ::close(ends[0]);
        SettingsStore& store = SettingsStore::shared();
        store.setDataFolder(folder);
        for (int count = store.getInt(key) + 1;; ++count) {
            store.setInt(key, count);
            store.setString(key + "-level-" + std::to_string(count % 200), std::string(20, 'x'));
            if (store.flush() && ::write(ends[1], &count, sizeof count) != sizeof count) _exit(1);
        }
    }
    ::close(ends[1]);
    saver.pipe = ends[0];
    return saver;
}

void killAndCollect(Saver& saver) {
    ::kill(saver.pid, SIGKILL);
    ::waitpid(saver.pid, nullptr, 0);
    int count = 0;
    while (::read(saver.pipe, &count, sizeof count) == sizeof count) {
        saver.acknowledged = std::max(saver.acknowledged, count);
    }
    ::close(saver.pipe);
}

struct Figures {
    int kills = 0;
    int lostSaves = 0;
    int damagedFiles = 0;
};

// Runs rounds of `keys.size()` savers on one folder, each killed after a random pause, and
// checks the file after every round.
Figures killSaversAtRandom(const std::string& folder, const std::vector<std::string>& keys) {
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 6000);
    std::vector<int> acknowledged(keys.size(), 0);
    Figures figures;
    const auto start = std::chrono::steady_clock::now();
    while (figures.kills < kKills && std::chrono::steady_clock::now() - start < kTimeBound) {
        std::vector<Saver> savers;
        for (const std::string& key : keys) savers.push_back(startSaver(folder, key));
        for (std::size_t i = 0; i < savers.size(); ++i) {
            ::usleep(pauseMicroseconds(random));
            killAndCollect(savers[i]);
            ++figures.kills;
        }
        LogCapture log;
        SettingsStore& store = SettingsStore::shared();
        store.setDataFolder(folder);
        figures.damagedFiles += log.count("cannot be read");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            acknowledged[i] = std::max(acknowledged[i], savers[i].acknowledged);
            if (store.getInt(keys[i]) < acknowledged[i]) ++figures.lostSaves;
        }
    }
    for (const std::string& name : folderNames(folder)) {
        figures.damagedFiles += name.find(".damaged-") != std::string::npos;
    }
    std::printf(
        "kill test, %zu saver(s): %d kills, %d lost saves, %d damaged files; last count %d\n",
        keys.size(), figures.kills, figures.lostSaves, figures.damagedFiles, acknowledged[0]);
    return figures;
}

using SettingsKillTest = SettingsFolderTest;

TEST_F(SettingsKillTest, ASaverKilledAtRandomMomentsLosesNothing) {
    SKIP_WHERE_FORK_FAILS();
    const Figures figures = killSaversAtRandom(folder_, {"count"});
    EXPECT_GE(figures.kills, 100) << "too slow to be a test of anything";
    EXPECT_EQ(figures.lostSaves, 0);
    EXPECT_EQ(figures.damagedFiles, 0);
}

TEST_F(SettingsKillTest, TwoSaversOnOneFolderKilledAtRandomNeverDamageTheFile) {
    SKIP_WHERE_FORK_FAILS();
    const Figures figures = killSaversAtRandom(folder_, {"first", "second"});
    EXPECT_GE(figures.kills, 100) << "too slow to be a test of anything";
    EXPECT_EQ(figures.damagedFiles, 0);
}

}  // namespace
}  // namespace engine
