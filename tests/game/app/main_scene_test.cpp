// The launch and the root scene: the steps of the start-up in their order, the loading screen
// and the first screen, the first and second start's audio defaults, the router's tags, the
// back key's cases, and the background and foreground.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/armature_store.h"
#include "engine/platform/settings_store.h"
#include "game/app/level_shooter_layer.h"
#include "game/app/setting_game.h"
#include "game/app/welcome.h"
#include "game/data/armature_files.h"
#include "game/shop/shop_game.h"
#include "game/state/settings_keys.h"
#include "tests/game/app/app_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using Calls = std::vector<std::string>;

// Builds the AppEntry by hand instead of calling launch(), because launch() leaves the other tests
// with the title screen already up, and this one has to look at the states before that. From here
// on the clock is moved in small steps, one frame, then 0.2 s, then 0.1 s, with the checks of each
// state between them.
TEST_F(AppScenario, TheLaunchStartsAnalyticsThenShowsTheLoadingScreenThenTheTitleScreen) {
    app = std::make_unique<AppEntry>(LaunchOptions{settings.path()});
    ASSERT_TRUE(engine::HeadlessRunner::launch());
    const Calls& calls = umeng::StandInRecord::calls();
    // Three calls at least, so that the two compared from the end below exist and neither of them
    // is calls[0].
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].find("doNotCallItFromYourCode(\""), 0u) << calls[0];
    EXPECT_NE(calls[0].find("\", \"\")"), std::string::npos) << calls[0];  // the empty channel
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (Calls{R"(startLevel("01"))", R"(finishLevel("01"))"}));
    EXPECT_DOUBLE_EQ(engine::Director::shared().animationInterval(), 1.0 / 60);

    // The loading screen is drawn before the loading work, which starts 0.2 s in.
    runner.runFrame();
    ASSERT_NE(root(), nullptr);
    engine::Node* loading = loadingScreen();
    ASSERT_NE(loading, nullptr);
    // The background, and beside it (so that only the background stretches over a wide screen)
    // the text and the spinner.
    ASSERT_EQ(loading->children().size(), 3u);
    // Starts at 1 because child 0 is the background, which may be stretched by different amounts
    // in x and y. Equal scales on the other two show that they keep their proportions.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_FLOAT_EQ(loading->children()[i]->scaleX(), loading->children()[i]->scaleY());
    }
    EXPECT_FALSE(root()->loaded());
    // One fixed armature file is enough here: if it is not registered after the first frame, the
    // loading work has not run ahead of the drawing.
    EXPECT_FALSE(engine::ArmatureStore::shared().hasFile(FixedArmatureFiles().front()));
    // The work is done by now, but the loading screen may still be up; it is only after the next
    // 0.1 s that it must be gone and the title screen in its place.
    runner.runSeconds(0.2);
    EXPECT_TRUE(root()->loaded());
    EXPECT_EQ(audio.musicPath(), "sound/bgm.mp3");
    runner.runSeconds(0.1);
    EXPECT_EQ(loadingScreen(), nullptr);
    EXPECT_NE(root()->titleScreen(), nullptr);
    EXPECT_EQ(root()->levelMap(), nullptr);
}

TEST_F(AppScenario, LoadingRegistersEveryCatalogueFileThenTheFixedOnes) {
    launch();
    std::vector<std::string> files = CatalogueArmatureFiles();
    // With an empty catalogue the loop below would pass on the fixed files alone.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : FixedArmatureFiles()) files.push_back(file);
    for (const std::string& file : files) {
        EXPECT_TRUE(engine::ArmatureStore::shared().hasFile(file)) << file;
    }
}

TEST_F(AppScenario, AudioDefaultsAreWrittenOnTheFirstStartOnly) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    launch();
    // The fallbacks passed to the getters (false here, 0 for the volumes) differ from the expected
    // values, so a key that was never written fails the check.
    EXPECT_TRUE(store.getBool(settings_key::kFirstTimeValue, false));
    EXPECT_EQ(store.getFloat(settings_key::kSoundVolumePercent, 0), 50.0f);
    EXPECT_EQ(store.getFloat(settings_key::kMusicVolumePercent, 0), 50.0f);
    // Moves one volume off its default. After the second start, 20 shows that the defaults were
    // not written again; the music's 50 would look the same either way.
    store.setFloat(settings_key::kSoundVolumePercent, 20.0f);
    store.flush();
    // The first AppEntry is destroyed before the second start. Assigning a new one straight to
    // `app` would construct it while the old one was still alive.
    app.reset();
    launch();  // the second start, on the same folder
    EXPECT_EQ(store.getFloat(settings_key::kSoundVolumePercent, 0), 20.0f);
    EXPECT_EQ(store.getFloat(settings_key::kMusicVolumePercent, 0), 50.0f);
}

TEST_F(AppScenario, ScreenIndexOneOpensOnTheLevelMap) {
    launch();
    engine::Director::shared().replaceScene(MainScene::scene(1));
    // The new scene gets a frame to come in before the wait. The root from launch() has already
    // loaded, so a wait that still found that one could end too early.
    runner.runFrame();
    runUntilLoaded();
    EXPECT_NE(root()->levelMap(), nullptr);
    EXPECT_EQ(root()->titleScreen(), nullptr);
    EXPECT_EQ(root()->levelMap()->parent(), root());
}

TEST_F(AppScenario, TheRouterOpensTheMapFromTheTitleAndTheTitleFromTheMap) {
    launch();
    MainScene* main = root();
    // Calls the router directly with a tag and the screen that hands over, so no button has to be
    // found and tapped. The change is checked without running a frame, so it must be complete when
    // the call returns.
    main->removeThisNode(ui_tag::kPlay, main->titleScreen());
    EXPECT_EQ(main->titleScreen(), nullptr);
    LevelShooterLayer* map = main->levelMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(main->children(), std::vector<engine::Node*>{map});  // the title screen went

    main->removeThisNode(ui_tag::kMapBack, map);
    EXPECT_EQ(main->levelMap(), nullptr);
    ASSERT_NE(main->titleScreen(), nullptr);
    EXPECT_EQ(main->titleScreen()->parent(), main);

    // Tags that name no screen change nothing.
    const std::size_t children = main->children().size();
    // kLike is a real tag, yet it opens no screen here. The title screen is passed as the node
    // each time and must survive, so the router may not remove the node it is given before it
    // knows the tag.
    for (int tag : {0, 12345, ui_tag::kLike}) {
        main->removeThisNode(tag, main->titleScreen());
        EXPECT_EQ(main->children().size(), children) << tag;
        EXPECT_NE(main->titleScreen(), nullptr) << tag;
    }
}

TEST_F(AppScenario, TheBackKeyGoesToTheHostOnTheTitleAndBackToTheTitleFromTheMap) {
    launch();
    // Capturing starts after the launch, so the count covers only what the key press causes.
    engine::LogCapture log;
    MainScene* main = root();
    runner.press(engine::Key::Back);
    // The key is handled in the frame after the press, so each press in these tests is followed by
    // one frame before the checks.
    runner.runFrame();
    EXPECT_EQ(log.count("OpMain.callOnBackPressed"), 1);
    EXPECT_NE(main->titleScreen(), nullptr);
    // Position 0 means that the path of the last effect begins with "sound/btn.", whatever its
    // extension.
    EXPECT_EQ(audio.effectsPlayed().back().find("sound/btn."), 0u);

    main->removeThisNode(ui_tag::kPlay, main->titleScreen());
    runner.press(engine::Key::Back);
    runner.runFrame();
    EXPECT_EQ(main->levelMap(), nullptr);
    ASSERT_NE(main->titleScreen(), nullptr);
    EXPECT_EQ(main->children().size(), 1u);  // the new title screen alone
}

TEST_F(AppScenario, TheSettingsAndTheShopOpenOverTheScreenAndTheBackKeyClosesThem) {
    launch();
    MainScene* main = root();
    main->removeThisNode(ui_tag::kSettings, main->titleScreen());
    SettingGame* settings = main->settingsDialog();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->parent(), main);
    EXPECT_EQ(settings->zOrder(), 21);
    runner.press(engine::Key::Back);  // first case: the settings close as by their button
    runner.runFrame();
    EXPECT_EQ(main->settingsDialog(), nullptr);
    EXPECT_NE(main->titleScreen(), nullptr);

    main->removeThisNode(ui_tag::kPlay, main->titleScreen());
    main->removeThisNode(ui_tag::kMapCoins, main->levelMap());
    ShopGame* shop = main->shopDialog();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->zOrder(), 23);
    runner.press(engine::Key::Back);  // the shop goes at once, the map stays
    runner.runFrame();
    EXPECT_EQ(main->shopDialog(), nullptr);
    EXPECT_NE(main->levelMap(), nullptr);
    // Looked up on the root and not in the shop: a node with this tag beside the dialog would not
    // go away with it.
    EXPECT_EQ(main->childByTag(ShopGame::kTagClose), nullptr);
}

TEST_F(AppScenario, WithTheFreeCoinsDialogOpenTheBackKeyLeavesTheTitleAndTheMapAsTheyAre) {
    launch();
    MainScene* main = root();
    engine::LogCapture log;
    // Opening this dialog leaves the title screen in place, though that screen is the node passed
    // along.
    main->removeThisNode(ui_tag::kMapFreeCoins, main->titleScreen());
    ASSERT_NE(main->freeCoinsDialog(), nullptr);
    runner.press(engine::Key::Back);  // on the title: not to the host
    runner.runFrame();
    EXPECT_EQ(log.count("OpMain.callOnBackPressed"), 0);
    EXPECT_NE(main->titleScreen(), nullptr);

    main->removeThisNode(ui_tag::kPlay, main->titleScreen());
    // The dialog has to outlast the change from title to map, or the second press would meet a
    // plain map and go back to the title.
    ASSERT_NE(main->freeCoinsDialog(), nullptr);
    runner.press(engine::Key::Back);  // on the map: it stays
    runner.runFrame();
    EXPECT_NE(main->levelMap(), nullptr);
    EXPECT_EQ(main->titleScreen(), nullptr);
}

TEST_F(AppScenario, TheBackKeyOverTheGiftBoxRemovesItAndLeavesTheMap) {
    launch();
    MainScene* main = root();
    main->removeThisNode(ui_tag::kPlay, main->titleScreen());
    engine::Scene* running = engine::Director::shared().runningScene();
    // A plain node is enough, since the gift box is recognised by its tag on the running scene. It
    // hangs on the scene, not on the MainScene, and must take the key before the map does.
    running->addChild(engine::Node::create(), 500, screen_tag::kGiftBox);
    runner.press(engine::Key::Back);
    runner.runFrame();
    EXPECT_EQ(running->childByTag(screen_tag::kGiftBox), nullptr);
    EXPECT_NE(main->levelMap(), nullptr);
}

TEST_F(AppScenario, InTheBackgroundFramesStopAndTheMusicPausesUntilTheForeground) {
    launch();
    engine::Director& director = engine::Director::shared();
    // Drops the calls recorded during the launch, so that the list at the end can be compared
    // whole.
    umeng::StandInRecord::clear();
    engine::HeadlessRunner::toBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_FALSE(audio.isMusicPlaying());
    const uint64_t frames = director.frames();
    runner.runFrames(10);
    EXPECT_EQ(director.frames(), frames);
    engine::HeadlessRunner::toForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_TRUE(audio.isMusicPlaying());
    runner.runFrame();
    // Exactly one more: the ten frames asked for in the background are not made up afterwards.
    EXPECT_EQ(director.frames(), frames + 1);
    EXPECT_EQ(umeng::StandInRecord::calls(),
              (Calls{"applicationDidEnterBackground()", "applicationWillEnterForeground()"}));
}

}  // namespace
}  // namespace game
