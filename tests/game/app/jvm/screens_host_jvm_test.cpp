// What the title screen and the level map ask of the host, seen from the host's side: the
// host-bridge library in a real JVM with the host doubles, the screens built from the small
// layouts of tests/data/screens.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_runner.h"
#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget_container.h"
#include "game/app/app_entry.h"
#include "game/app/level_shooter_layer.h"
#include "game/app/welcome.h"
#include "game/platform/op_jni.h"
#include "support/host_double_fixture.h"
#include "support/temp_content.h"

namespace game {
namespace {

// The body exists only where JNI is available; elsewhere the fixture is just its base. Each test
// reads the host's calls through journal(), which empties the list as it returns it, so every
// check sees only what happened since the last one.
class ScreensHost : public bubble_test::HostDoubleTest {
protected:
#ifdef BUBBLE_HAVE_JNI
    void SetUp() override {
        HostDoubleTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function. Without this return
        // the code below would run on with no host.
        if (IsSkipped() || HasFatalFailure()) return;
        std::filesystem::copy(BUBBLE_TEST_DATA "/screens", content.path(),
                              std::filesystem::copy_options::recursive);
        // Written after the copy so that it wins over a file of the same name. Its level count of
        // 3 matches the three level files written next.
        content.write("UI/ui_cfg.json", R"({"initgold": 250, "levelCount": 3})");
        for (const char* level : {"1", "2", "3"}) {
            content.write(std::string("Level/Level_") + level + ".json", "{}");
        }
        app = std::make_unique<AppEntry>(LaunchOptions{settings.path()});
        app->startUp();
        scene = engine::Scene::create();
        engine::Director::shared().runScene(scene);
        // This flag is static and would otherwise carry over from one test to the next.
        OpJni::_isVideoReady = false;
        journal();  // the start-up's
    }
    void TearDown() override {
        // The app is taken down while the host below it still exists; the base class ends that
        // afterwards.
        app.reset();
        HostDoubleTest::TearDown();
    }

    engine::HeadlessRunner runner;
    testing_support::TempFolder settings;
    testing_support::TempContent content;
    std::unique_ptr<AppEntry> app;
    engine::Scene* scene = nullptr;
#endif
};

#ifdef BUBBLE_HAVE_JNI

// The fixture's like button is 80 points high at scale 0.5 and stands 350 points up a
// 1280-point screen: s = 40 / 1280 = 0.03125, and 1 - (350 + 40 + 10) / 1280 - 1.5 s = 0.640625.
TEST_F(ScreensHost, TitleScreenPlacesTheHostsIconByTheLikeButton) {
    // The answer must be set before create, because the title screen asks the host while it is
    // being built.
    setAnswer("hasIcon", true);
    Welcome* title = Welcome::create();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"hasIcon()", "showIcon(0.03125, 0.03125, 0.75, 0.640625)",
                                        "hideBanner()"}));
}

TEST_F(ScreensHost, TitleScreenWithoutAnIconPlacesNothing) {
    Welcome* title = Welcome::create();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(journal(), (std::vector<std::string>{"hasIcon()", "hideBanner()"}));
}

TEST_F(ScreensHost, TitleScreenAsksForTheRewardASecondInAndOpensTheStoreAndSharing) {
    Welcome* title = Welcome::create();
    ASSERT_NE(title, nullptr);
    // On stage the screen's timer begins to run. The calls made during creation are then dropped,
    // leaving the journal empty for the timing checks.
    scene->addChild(title);
    journal();
    // Nothing by 0.9 s and one call by 1.1 s puts the request at about a second.
    runner.runSeconds(0.9);
    EXPECT_TRUE(journal().empty());
    runner.runSeconds(0.2);
    EXPECT_EQ(journal(), std::vector<std::string>{"callStartRewardAwaken()"});

    for (auto [button, call] :
         {std::pair{"btn_like", "callViewInMarket()"}, std::pair{"btn_share", "callShare()"}}) {
        engine::Widget* widget = title->getLayout()->findWidget(button);
        ASSERT_NE(widget, nullptr);
        const engine::Size size = widget->contentSize();
        // The middle is taken in the button's own space and then converted, so scale and parents
        // are accounted for.
        runner.tap(widget->convertToWorldSpace({size.width / 2, size.height / 2}));
        runner.runSeconds(0.2);
        // Exactly one call is expected, so this also shows that the reward request does not come
        // again.
        EXPECT_EQ(journal(), std::vector<std::string>{call});
    }
}

TEST_F(ScreensHost, MapShowsTheFreeCoinsButtonForAnOfferWall) {
    // With the video flag false, the offer wall alone decides whether the button shows.
    setAnswer("hasOffer", true);
    LevelShooterLayer* map = LevelShooterLayer::create();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(journal(), (std::vector<std::string>{"callIsVideoReady()", "hasOffer()"}));
    EXPECT_TRUE(map->getFreeCoinsButton()->isVisible());

    setAnswer("hasOffer", false);
    // Refreshing puts the question to the host again, so an offer that has gone away hides the
    // button on a map already open.
    map->refreshShow();
    EXPECT_FALSE(map->getFreeCoinsButton()->isVisible());
}

#endif

// Stands outside the JNI block, so the suite still has a test in a build without it.
TEST_F(ScreensHost, SkippedWithoutJdk) {}

}  // namespace
}  // namespace game
