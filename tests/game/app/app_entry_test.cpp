// The application's exit and background with a host's report on its way: what the host reported
// is in the saved progress at the next launch, however soon the application ended after it.
#include <gtest/gtest.h>

#include <thread>

#include "app_fixture.h"
#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "game/platform/host_callbacks.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"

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

}  // namespace
}  // namespace game
