// What the start-up installs for a level, as a level uses it: leaving a level before the loading
// screen and the level map exist.

#include "engine/events/notification_center.h"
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

}  // namespace
}  // namespace game
