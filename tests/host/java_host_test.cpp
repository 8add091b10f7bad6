// The desktop's Java host in a Java VM of this process, as `--host java` runs it: the game's
// calls reach our host classes through JNI, and their videos and purchases report back from
// Java threads while frames run. One VM per process, so this executable is the only one that
// starts it; its behaviour is switched between cases through system properties, which the host
// reads at every call.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/headless_runner.h"
#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "engine/platform/jni_support.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget_container.h"
#include "game/app/app_entry.h"
#include "game/app/level_start.h"
#include "game/core/gameshooter_scene.h"
#include "game/data/ui_config.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/scoreboard.h"
#include "game/platform/op_jni.h"
#include "game/platform/ui_delegate.h"
#include "game/shop/free_coins_layer.h"
#include "game/shop/free_get_bubbles.h"
#include "game/shop/shop_game.h"
#include "game/shop/video_load_fail_layer.h"
#include "game/shop/video_load_layer.h"
#include "game/state/global_data.h"
#include "host/host_options.h"
#include "host/java_host.h"
#include "support/temp_content.h"

#ifdef BUBBLE_HAVE_JNI
#include <jni.h>
// The game's entry points, as the host's threads call them.
extern "C" {
JNIEXPORT void JNICALL Java_com_quorvex_OpMain_coinsReward(JNIEnv*, jobject, jint);
JNIEXPORT void JNICALL Java_com_quorvex_OpMain_coinsRewardFail(JNIEnv*, jobject);
}
#endif

namespace host {
namespace {

// What the two flags accept, whether or not a VM can start here.
TEST(HostFlags, ReadJavaOrNoneAndPropertiesAndRefuseTheRest) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> flags;
        std::string error;  // empty: accepted
    };
    const Case cases[] = {
        {{{"--host", "java"}, {"--host-prop", "bubble.video.ready=false"}}, ""},
        {{{"--host-prop", "a=1"}, {"--host-prop", "a=2"}, {"--host-prop", "b="}}, ""},
        {{{"--host", "none"}}, ""},
        {{{"--host", "jvm"}}, "--host wants java or none"},
        {{{"--host", "java"}, {"--host", "none"}}, "--host is given twice"},
        {{{"--host", "none"}, {"--host-prop", "a=1"}}, "not --host none"},
        {{{"--host-prop", "a=1"}, {"--host", "none"}}, "not --host none"},
        {{{"--host-prop", "novalue"}}, "wants KEY=VALUE"},
        {{{"--host-prop", "=1"}}, "wants KEY=VALUE"},
        {{{"--host-prop", "a b=1"}}, "may hold only letters"},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        bool ok = true;
        for (const auto& [flag, value] : c.flags) {
            EXPECT_TRUE(IsHostFlag(flag));
            ok = ok && ReadHostFlag(flag, value, options, error);
        }
        SCOPED_TRACE(c.flags.back().second);
        EXPECT_EQ(ok, c.error.empty()) << error;
        if (!c.error.empty()) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    EXPECT_FALSE(IsHostFlag("--hosts"));
}

TEST(HostFlags, NoHostAskedAndNoneByDefaultStartsNothing) {
    JavaHost java;
    bool usesJava = true;
    std::string error;
    EXPECT_TRUE(StartHost(HostOptions{}, false, java, usesJava, error));
    EXPECT_FALSE(usesJava);
    HostOptions withProperties;
    withProperties.properties = {"bubble.video.ready=false"};
    EXPECT_FALSE(StartHost(withProperties, false, java, usesJava, error));
    EXPECT_NE(error.find("add --host java"), std::string::npos) << error;
    EXPECT_EQ(engine::JniSupport::javaVM(), nullptr);
}

#ifdef BUBBLE_HAVE_JNI

class JavaHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!JavaHost::available()) return;
        host_ = new JavaHost;
        HostOptions options;
        options.kind = HostOptions::Kind::Java;
        options.properties = {"bubble.video.seconds=0.2", "bubble.purchase.seconds=0.1"};
        bool usesJava = false;
        ASSERT_TRUE(StartHost(options, false, *host_, usesJava, startError_)) << startError_;
        EXPECT_TRUE(usesJava);
    }
    static void TearDownTestSuite() {
        delete host_;
        host_ = nullptr;
    }

    void SetUp() override {
        if (!host_) GTEST_SKIP() << "no Java VM library here";
        ASSERT_TRUE(host_->isRunning()) << startError_;
        formerRoot_ = engine::FileAccess::shared().contentRoot();
        engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
        app_ = std::make_unique<game::AppEntry>(game::LaunchOptions{settings.path()});
        app_->startUp();
        engine::Director::shared().runScene(engine::Scene::create());
        setProperty("bubble.video.outcome", "reward");
        setProperty("bubble.reward.coins", "50");
        setProperty("bubble.purchase", "succeed");
    }
    void TearDown() override {
        if (!host_) return;
        waitWithFrames(0.5);  // nothing of this test left on its way
        app_.reset();
        engine::FileAccess::shared().setContentRoot(formerRoot_);
    }

    static void setProperty(const char* key, const char* value) {
        JNIEnv* env = engine::JniSupport::currentEnv();
        jclass system = env->FindClass("java/lang/System");
        jmethodID set = env->GetStaticMethodID(
            system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
        jstring k = env->NewStringUTF(key);
        jstring v = env->NewStringUTF(value);
        env->DeleteLocalRef(env->CallStaticObjectMethod(system, set, k, v));
        env->DeleteLocalRef(k);
        env->DeleteLocalRef(v);
        env->DeleteLocalRef(system);
        ASSERT_FALSE(env->ExceptionCheck());
    }
    int gold() { return game::GlobalData::sharedGlobalData()->GetUserGold(); }
    // Frames until `done`, for at most `seconds` of real time: the host's threads keep real
    // time, the frames a manual clock.
    template <class Done>
    bool runUntil(Done done, double seconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            runner.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Real time, with frames running.
    void waitWithFrames(double seconds) {
        runUntil([] { return false; }, seconds);
    }

    static JavaHost* host_;
    static std::string startError_;
    testing_support::TempFolder settings;
    engine::HeadlessRunner runner;
    std::unique_ptr<game::AppEntry> app_;
    std::string formerRoot_;
};
JavaHost* JavaHostTest::host_ = nullptr;
std::string JavaHostTest::startError_;

TEST_F(JavaHostTest, AnswersTheGamesQuestions) {
    EXPECT_TRUE(game::OpJni::callIsVideoReady());
    EXPECT_TRUE(game::OpJni::hasOffer());
    EXPECT_FALSE(game::OpJni::hasIcon());
    setProperty("bubble.video.ready", "false");
    EXPECT_FALSE(game::OpJni::callIsVideoReady());
    setProperty("bubble.video.ready", "maybe");  // logged by the host, the default stands
    EXPECT_TRUE(game::OpJni::callIsVideoReady());
    setProperty("bubble.video.ready", "true");
}

TEST_F(JavaHostTest, CompletedVideoCreditsItsCoinsFromTheHostsThread) {
    setProperty("bubble.reward.coins", "70");
    const int before = gold();
    game::OpJni::callVideoPlay();
    runner.runSeconds(0.1);
    EXPECT_EQ(gold(), before);  // still playing
    EXPECT_TRUE(runUntil([&] { return gold() != before; }));
    EXPECT_EQ(gold(), before + 70);
    waitWithFrames(0.5);
    EXPECT_EQ(gold(), before + 70);
}

// The host counts a reward as delivered once it has called back: the coins are in the saved
// progress even when the application ends a moment later, before the celebration shows.
TEST_F(JavaHostTest, AVideoRewardIsSavedWhenTheApplicationEndsFramesAfterTheReport) {
    int expected = gold();
    for (int frames : {1, 5, 20}) {
        SCOPED_TRACE(frames);
        game::OpJni::callVideoPlay();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (engine::Director::shared().pendingMainThreadWork() == 0 &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(engine::Director::shared().pendingMainThreadWork(), 1u) << "no report came";
        runner.runFrames(frames);
        expected += 50;
        app_.reset();  // the exit
        app_ = std::make_unique<game::AppEntry>(game::LaunchOptions{settings.path()});
        app_->startUp();
        engine::Director::shared().runScene(engine::Scene::create());
        EXPECT_EQ(gold(), expected);
    }
}

TEST_F(JavaHostTest, AbandonedVideoCreditsNothingAndClearsTheReward) {
    setProperty("bubble.video.outcome", "fail");
    game::OpJni::_coinsReward = 5;
    const int before = gold();
    game::OpJni::callVideoPlay();
    EXPECT_TRUE(runUntil([] { return game::OpJni::_coinsReward == 0; }));
    waitWithFrames(0.5);
    EXPECT_EQ(gold(), before);
}

TEST_F(JavaHostTest, PurchaseCreditsItsPackOrNothingWhenDeclined) {
    const int before = gold();
    game::OpJni::callLaunchPurchaseFlow("com.velmaroot.coins2");
    EXPECT_TRUE(runUntil([&] { return gold() != before; }));
    const int pack = gold() - before;
    EXPECT_GT(pack, 0);

    setProperty("bubble.purchase", "fail");
    game::OpJni::callLaunchPurchaseFlow("com.velmaroot.coins2");
    waitWithFrames(0.5);
    EXPECT_EQ(gold(), before + pack);
}

// The root scene's layer (tag 42) standing in for the router: it opens the failure dialog.
struct RootDouble : engine::Layer, game::UiDelegate {
    RootDouble() { setTag(game::screen_tag::kMainScene); }
    void removeThisNode(int tag, engine::Node* node) override {
        told.push_back(tag);
        node->removeFromParent();
    }
    void addVideoLoadFailLayer() override {
        failureDialog = game::VideoLoadFailLayer::create();
        addChild(failureDialog, game::VideoLoadFailLayer::kLayoutZOrder);
    }
    std::vector<int> told;
    engine::Node* failureDialog = nullptr;
};

TEST_F(JavaHostTest, FreeCoinsByVideoAndOfferWallCreditTheirRewardsAndRefreshTheDialog) {
    setProperty("bubble.reward.coins", "40");
    auto* root = engine::make<RootDouble>();
    engine::Director::shared().runningScene()->addChild(root);
    game::FreeCoinsLayer* dialog = game::FreeCoinsLayer::create();
    dialog->setDelegate(root);
    root->addChild(dialog, game::FreeCoinsLayer::kLayoutZOrder);
    engine::Widget* video = dialog->getLayout()->findWidget("btn_free");
    EXPECT_TRUE(video->isEnabled());
    EXPECT_TRUE(dialog->getLayout()->findWidget("btn_offer")->isEnabled());
    runner.runSeconds(1);  // "Add"

    const int before = gold();
    setProperty("bubble.video.ready", "false");  // the next video is not ready yet
    runner.tap(video->convertToWorldSpace(
        {video->contentSize().width / 2, video->contentSize().height / 2}));
    EXPECT_TRUE(runUntil([&] { return gold() != before; }));
    EXPECT_EQ(gold(), before + 40);
    runner.runSeconds(0.6);
    EXPECT_FALSE(video->isEnabled());  // refreshed by the celebration as it shows
    setProperty("bubble.video.ready", "true");

    // The offer wall grants its coins the same way.
    setProperty("bubble.offer.coins", "15");
    runner.runSeconds(5);  // the celebration has gone
    engine::Widget* offers = dialog->getLayout()->findWidget("btn_offer");
    runner.tap(offers->convertToWorldSpace(
        {offers->contentSize().width / 2, offers->contentSize().height / 2}));
    EXPECT_TRUE(runUntil([&] { return gold() != before + 40; }));
    EXPECT_EQ(gold(), before + 55);
}

// The video button of the title screen: the overlay waits for the host.
TEST_F(JavaHostTest, VideoOverlayStartsAReadyVideoOrEndsInTheFailureDialog) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        setProperty("bubble.video.ready", ready ? "true" : "false");
        auto* root = engine::make<RootDouble>();
        engine::Director::shared().runningScene()->addChild(root);
        engine::RefPtr<game::VideoLoadLayer> overlay = game::VideoLoadLayer::create();
        overlay->setDelegate(root);
        root->addChild(overlay.get(), game::VideoLoadLayer::kLayoutZOrder);
        const int before = gold();
        runner.runSeconds(ready ? 1 : 11);
        EXPECT_EQ(overlay->getLoadNum(), ready ? 1 : game::VideoLoadLayer::kMaxPolls);
        EXPECT_EQ(root->failureDialog != nullptr, !ready);
        if (ready) {
            EXPECT_TRUE(runUntil([&] { return gold() == before + 50; }));
        }
        root->removeFromParent();
    }
    setProperty("bubble.video.ready", "true");
}

// The coin shop's pack, bought through the host's store: the shop closes at once, the coins come
// with the host's answer from its thread.
TEST_F(JavaHostTest, CoinPackBoughtInTheShopIsCreditedWhenTheStoreAnswers) {
    auto* root = engine::make<RootDouble>();
    engine::Director::shared().runningScene()->addChild(root);
    game::ShopGame* shop = game::ShopGame::create();
    ASSERT_NE(shop, nullptr);
    shop->setDelegate(root);
    root->addChild(shop, game::ShopGame::kZLayout);
    runner.runSeconds(1);  // "Add"
    const int before = gold();
    engine::Widget* pack = shop->getButton(game::ShopGame::kTagFirstPack + 2);
    ASSERT_NE(pack, nullptr);
    runner.tap(
        pack->convertToWorldSpace({pack->contentSize().width / 2, pack->contentSize().height / 2}));
    EXPECT_TRUE(runUntil([&] { return gold() != before; }));
    ASSERT_GT(game::UiConfig::getInstance()->shop.size(), 2u);
    EXPECT_EQ(gold() - before, game::UiConfig::getInstance()->shop[2].goldnumber);
    waitWithFrames(0.5);
    EXPECT_EQ(gold() - before, game::UiConfig::getInstance()->shop[2].goldnumber);
    EXPECT_EQ(root->told, std::vector<int>{game::ui_tag::kShopClosed});
}

// Out of shots, the offer's video button: the video plays on the host's thread and the level
// gets three more shots a second after its reward.
TEST_F(JavaHostTest, LostLevelRevivedByVideoGetsThreeMoreShots) {
    game::RegisterAnimations();
    game::GameshooterScene* level = game::StartLevel(2);
    ASSERT_NE(level, nullptr);
    runner.runFrame();  // the level replaces the test's scene
    runner.runSeconds(4);
    auto* hud = dynamic_cast<game::GameshooterLayer*>(level->hudLayer());
    ASSERT_NE(hud, nullptr);
    const int shots = game::ReadScoreboard(*level).shotsLeft;
    const int before = gold();
    hud->setAddBubblePannelVisible(true);
    runner.runSeconds(1);
    auto* offer =
        dynamic_cast<game::FreeGetBubbles*>(hud->childByTag(game::GameshooterLayer::kTagOffer));
    ASSERT_NE(offer, nullptr);
    engine::Widget* video = offer->getLayout()->findWidget("btn_free");
    ASSERT_TRUE(video && video->takesTouches());
    runner.tap(video->convertToWorldSpace(
        {video->contentSize().width / 2, video->contentSize().height / 2}));
    EXPECT_TRUE(runUntil([&] { return game::ReadScoreboard(*level).shotsLeft == shots + 3; }));
    EXPECT_EQ(hud->childByTag(game::GameshooterLayer::kTagOffer), nullptr);
    EXPECT_EQ(gold(), before);  // the reward went to the revival
}

// Many videos and purchases at once: each reports from a Java thread of its own, around the same
// moment, while plain threads call the entry points directly and frames run. Every report is
// credited exactly once.
TEST_F(JavaHostTest, ReportsFromManyThreadsWhileFramesRunAreEachCreditedOnce) {
    constexpr int kVideos = 24;
    constexpr int kPurchases = 8;
    constexpr int kThreads = 4;
    constexpr int kDirectEach = 25;
    setProperty("bubble.reward.coins", "7");
    const int before = gold();
    game::OpJni::callLaunchPurchaseFlow("com.velmaroot.coins1");
    ASSERT_TRUE(runUntil([&] { return gold() != before; }));
    const int pack = gold() - before;

    for (int i = 0; i < kVideos; ++i) game::OpJni::callVideoPlay();
    for (int i = 0; i < kPurchases; ++i)
        game::OpJni::callLaunchPurchaseFlow("com.velmaroot.coins1");
    std::vector<std::thread> direct;
    for (int t = 0; t < kThreads; ++t) {
        direct.emplace_back([] {
            for (int i = 0; i < kDirectEach; ++i) {
                Java_com_quorvex_OpMain_coinsReward(nullptr, nullptr, 3);
                if (i % 5 == 0) Java_com_quorvex_OpMain_coinsRewardFail(nullptr, nullptr);
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        });
    }
    const int expected =
        before + pack * (1 + kPurchases) + 7 * kVideos + 3 * kThreads * kDirectEach;
    EXPECT_TRUE(runUntil([&] { return gold() >= expected; }, 10)) << gold() << " of " << expected;
    for (std::thread& thread : direct) thread.join();
    waitWithFrames(1);
    EXPECT_EQ(gold(), expected);
    EXPECT_EQ(engine::Director::shared().pendingMainThreadWork(), 0u);
}

#endif

}  // namespace
}  // namespace host
