// What the start-up installs for a level, as a level uses it: leaving a level goes through the
// level loading screen, then to the same level again or to the root scene on its level map.

#include "engine/events/notification_center.h"
#include "game/app/load_level_layer.h"
#include "game/platform/ui_delegate.h"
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

}  // namespace
}  // namespace game
