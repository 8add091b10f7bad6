// What the start-up installs for a level, as a level uses it: leaving a level goes through the
// level loading screen, then to the same level again or to the root scene on its level map.

#include <thread>

#include "engine/events/notification_center.h"
#include "game/app/load_level_layer.h"
#include "game/hud/scoreboard.h"
#include "game/platform/host_callbacks.h"
#include "game/platform/ui_delegate.h"
#include "support/emulator_limits.h"
#include "tests/game/hud/hud_fixture.h"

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

    static engine::Node* running(int tag) {
        engine::Scene* scene = engine::Director::shared().runningScene();
        return scene ? scene->childByTag(tag) : nullptr;
    }
    static bool loadingShown() {
        engine::Scene* scene = engine::Director::shared().runningScene();
        if (!scene) return false;
        for (engine::Node* child : scene->children()) {
            if (dynamic_cast<LoadLevelLayer*>(child)) return true;
        }
        return false;
    }
};

TEST_F(InstalledParts, ReplayStartsTheSameLevelInANewSceneAfterTheLoadingScreen) {
    start(2);
    engine::RefPtr<GameshooterScene> left(game);  // so that a new one cannot take its place
    engine::NotificationCenter::shared().post("result_replay_msg");
    runner.runFrame();
    EXPECT_TRUE(loadingShown());
    runner.runSeconds(2.1);
    auto* replayed = dynamic_cast<GameshooterScene*>(running(kTagGameScene));
    ASSERT_NE(replayed, nullptr);
    EXPECT_NE(replayed, game);
    EXPECT_EQ(UserData::sharedUserData()->curLevel, 2);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame());
}

TEST_F(InstalledParts, TheMenuGoesThroughTheLoadingScreenToTheRootScene) {
    start(2);
    engine::NotificationCenter::shared().post("pause_menu_msg");
    runner.runFrame();
    EXPECT_TRUE(loadingShown());
    runner.runSeconds(2.1);
    EXPECT_EQ(running(kTagGameScene), nullptr);
    EXPECT_NE(running(screen_tag::kMainScene), nullptr);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame());
}

// The host's reports arriving on a thread of their own during a level, as a video SDK sends them.
TEST_F(InstalledParts, VideoRewardDuringALevelIsCreditedOnce) {
    SKIP_WHERE_THREADS_FAIL();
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
    SKIP_WHERE_THREADS_FAIL();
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
