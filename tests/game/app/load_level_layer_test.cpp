/*
 * Puts the screen shown before a level on the headless stage and checks how long it stays and what
 * follows it. The fixture starts the game state first and then replaces the scene, so each test
 * begins one frame into the wait. From there the tests only move the clock: just short of two
 * seconds the loading scene must still run, just past them the level has taken over, or the map
 * when the gift-or-game flag is set.
 */
#include "game/app/load_level_layer.h"

#include <gtest/gtest.h>

#include "engine/scene/picture_node.h"
#include "game/app/screen_pictures.h"
#include "game/core/gameshooter_scene.h"
#include "tests/game/app/screens_fixture.h"

namespace game {
namespace {

class LevelLoading : public ScreensScenario {
protected:
    void SetUp() override {
        ScreensScenario::SetUp();
        startGame();
        engine::Director::shared().replaceScene(LoadLevelLayer::scene());
        runner.runFrame();
        loading = onStage<LoadLevelLayer>();
        ASSERT_NE(loading, nullptr);
    }

    LoadLevelLayer* loading = nullptr;
};

// A touchable layer under the loading screen, to see what reaches it.
struct TouchCounter : engine::Layer {
    TouchCounter() { setTouchEnabled(true); }
    bool onTouchBegan(const engine::Touch& /*touch*/) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

TEST_F(LevelLoading, ShowsTheLoadingPictureForTwoSecondsThenTheLevel) {
    engine::Scene* loadingScene = engine::Director::shared().runningScene();
    ASSERT_FALSE(loading->children().empty());
    auto* background = childOf<engine::PictureNode>(loading->children().front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->picture(), kLevelBackground);
    EXPECT_EQ(centreOf(background), engine::Vec2(360, 640));
    EXPECT_EQ(background->boundingBox().size, engine::Size(720, 1280));

    // 1.9 s stays short of the two seconds and the further 0.2 s makes 2.1 s, so a frame of
    // rounding on either side does not matter.
    runner.runSeconds(1.9);
    EXPECT_EQ(engine::Director::shared().runningScene(), loadingScene);
    runner.runSeconds(0.2);
    EXPECT_NE(engine::Director::shared().runningScene(), loadingScene);
    EXPECT_NE(onStage<GameshooterScene>(), nullptr);
}

TEST_F(LevelLoading, BackKeyAndTouchesWaitForTheLevel) {
    engine::Scene* loadingScene = engine::Director::shared().runningScene();
    TouchCounter* under = engine::make<TouchCounter>();
    // Order -1 puts the counter beneath the loading layer, so a tap reaches it only if that layer
    // lets it through.
    loadingScene->addChild(under, -1);
    runner.runFrame();
    // Five rounds of 0.2 s use up about one second, still inside the wait; the 1.1 s further down
    // carry the total past two.
    for (int i = 0; i < 5; ++i) {
        runner.press(engine::Key::Back);
        runner.tap({360, 640});
        runner.runSeconds(0.2);
    }
    EXPECT_EQ(engine::Director::shared().runningScene(), loadingScene);
    EXPECT_EQ(under->touches, 0);
    runner.runSeconds(1.1);
    EXPECT_NE(onStage<GameshooterScene>(), nullptr);
}

TEST_F(LevelLoading, GiftOrGameFlagOpensTheMapInsteadAndIsCleared) {
    // Set while the loading screen is already up, so the flag has to be read after the screen is
    // built.
    GlobalData::sharedGlobalData()->setGiftOrGame(true);
    runner.runSeconds(2.1);
    EXPECT_EQ(onStage<GameshooterScene>(), nullptr);
    EXPECT_NE(engine::Director::shared().runningScene()->childByTag(screen_tag::kMainScene),
              nullptr);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame());
}

}  // namespace
}  // namespace game
