// What the start-up installs for a level, as a level uses it: leaving a level before the loading
// screen and the level map exist.

#include <thread>

#include "engine/events/notification_center.h"
#include "game/hud/scoreboard.h"
#include "game/platform/host_callbacks.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class InstalledParts : public HudScenario {
protected:
    void SetUp() override {
        HudScenario::SetUp();
        InstallGameParts();
        // The fixture's HUD, the installed way out.
        GameshooterScene::setHudFactory([](int level, GameshooterScene* scene, b2World* world) {
            return static_cast<GameHud*>(RecordingHud::create(level, scene, world));
        });
    }

    // The game scene's layer of the running scene, or none.
    static GameshooterScene* runningGame() {
        engine::Scene* running = engine::Director::shared().runningScene();
        if (!running) return nullptr;
        return dynamic_cast<GameshooterScene*>(running->childByTag(kTagGameScene));
    }
};

TEST_F(InstalledParts, ReplayStartsTheSameLevelInANewScene) {
    start(2);
    engine::NotificationCenter::shared().post("result_replay_msg");
    runner.runFrame();
    GameshooterScene* replayed = runningGame();
    ASSERT_NE(replayed, nullptr);
    EXPECT_NE(replayed, game);
    EXPECT_EQ(UserData::sharedUserData()->curLevel, 2);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame());
}

TEST_F(InstalledParts, TheWayToTheLevelMapIsLoggedAndTheLevelStays) {
    start(2);
    engine::LogCapture log;
    engine::NotificationCenter::shared().post("pause_menu_msg");
    runner.runFrame();
    EXPECT_EQ(log.count("app: no level map to go to after level 2"), 1);
    EXPECT_EQ(runningGame(), game);
    // The flag is the loading screen's to clear, as it will be.
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame());
}

// The host's reports arriving on a thread of their own during a level, as a video SDK sends them.
TEST_F(InstalledParts, VideoRewardDuringALevelIsCreditedOnce) {
    start(2);
    const int before = GlobalData::sharedGlobalData()->GetUserGold();
    std::thread([] {
        engine::Director::shared().runOnMainThread([] { HostCallbacks::coinsReward(30); });
    }).join();
    runner.runSeconds(1);
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), before + 30);
    runner.runSeconds(5);
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), before + 30);
}

TEST_F(InstalledParts, VideoWatchedForARevivalGivesThreeShotsASecondLater) {
    start(2);
    ASSERT_TRUE(runUntilReady());
    const int shots = ReadScoreboard(*game).shotsLeft;
    const int before = GlobalData::sharedGlobalData()->GetUserGold();
    GlobalData::sharedGlobalData()->setfreeFuhuo(true);
    std::thread([] {
        engine::Director::shared().runOnMainThread([] { HostCallbacks::coinsReward(30); });
    }).join();
    runner.runSeconds(0.9);
    EXPECT_EQ(ReadScoreboard(*game).shotsLeft, shots);
    runner.runSeconds(0.2);
    EXPECT_EQ(ReadScoreboard(*game).shotsLeft, shots + 3);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getfreeFuhuo());
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), before);  // the coins are not used
}

}  // namespace
}  // namespace game
