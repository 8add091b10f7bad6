// The application's exit and background with a host's report on its way: what the host reported
// is in the saved progress at the next launch, however soon the application ended after it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>

#include "app_fixture.h"
#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "game/platform/host_callbacks.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"
#include "support/emulator_limits.h"

namespace game {
namespace {

class AppExit : public AppScenario {
protected:
    int gold() { return GlobalData::sharedGlobalData()->GetUserGold(); }
    // A video's reward reported from the host's own thread, as an advertising SDK does.
    static void reportFromAnotherThread(int coins) {
        std::thread([coins] {
            engine::Director::shared().runOnMainThread(
                [coins] { HostCallbacks::coinsReward(coins); });
        }).join();
    }
};

TEST_F(AppExit, ARewardReportedFramesBeforeTheExitIsSaved) {
    launch();
    int expected = gold();
    for (int frames : {0, 1, 5, 20}) {
        SCOPED_TRACE(frames);
        reportFromAnotherThread(40);
        runner.runFrames(frames);
        expected += 40;
        app.reset();  // the exit
        launch();
        EXPECT_EQ(gold(), expected);
    }
}

// While the game is in the background the report is credited all the same: the player may
// close it there.
TEST_F(AppExit, ARewardReportedInTheBackgroundIsSavedBeforeTheForeground) {
    launch();
    const int before = gold();
    engine::HeadlessRunner::toBackground();
    reportFromAnotherThread(25);
    runner.runFrame();
    EXPECT_EQ(gold(), before + 25);
    engine::SettingsStore::shared().setDataFolder(settings.path());  // what a new process reads
    EXPECT_EQ(UserData::sharedUserData()->GetUserGold(), before + 25);
    engine::HeadlessRunner::toForeground();
}

// Another game process holding the settings lock (in the middle of its own save): no frame
// waits for it; a later frame saves once it is free, and the exit waits for it a moment.
TEST_F(AppExit, ASaveThatFindsTheLockTakenGoesThroughOnALaterFrameOrAtTheExit) {
    SKIP_WHERE_FORK_FAILS();
    launch();
    engine::SettingsStore& store = engine::SettingsStore::shared();
    // A child that takes the lock, says so, and lets it go when told (or after `holdMs`).
    const auto holdLock = [&](int holdMs, int& tell) {
        int ready[2], release[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release), 0);
        const pid_t child = fork();
        if (child == 0) {
            const int fd = open(store.lockPath().c_str(), O_RDWR | O_CREAT, 0644);
            const char locked = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 1 : 0;
            if (write(ready[1], &locked, 1) != 1) _exit(1);
            pollfd wait{release[0], POLLIN, 0};
            poll(&wait, 1, holdMs);
            _exit(0);
        }
        char locked = 0;
        EXPECT_EQ(read(ready[0], &locked, 1), 1);
        EXPECT_EQ(locked, 1);
        close(ready[0]);
        close(ready[1]);
        close(release[0]);
        tell = release[1];
        return child;
    };

    int tell = -1;
    pid_t holder = holdLock(10000, tell);
    const int before = gold();
    GlobalData::sharedGlobalData()->SetUserGold(before + 5);
    EXPECT_TRUE(store.saveWaitsForLock());
    runner.runFrames(3);
    EXPECT_TRUE(store.saveWaitsForLock());
    close(tell);  // the other process's save is done
    waitpid(holder, nullptr, 0);
    runner.runFrame();
    EXPECT_FALSE(store.saveWaitsForLock());

    holder = holdLock(300, tell);
    GlobalData::sharedGlobalData()->SetUserGold(before + 7);
    EXPECT_TRUE(store.saveWaitsForLock());
    app.reset();  // the exit, while the other process still saves
    waitpid(holder, nullptr, 0);
    close(tell);
    launch();
    EXPECT_EQ(gold(), before + 7);
}

}  // namespace
}  // namespace game
