// The host-bridge library driven from a real JVM, both ways: OpJni reaching the host doubles
// (java/full_host, with every host method), and the doubles calling the game's native methods,
// which the JVM bound by name when com.bubbletest.HostDouble loaded the library with
// System.load. This executable links only that library (tests/CMakeLists.txt), so the test sees
// the state the entry points change.
//
// It runs in the sanitizer build as well: the library and this test are instrumented, the JVM is
// not, and the leak check excuses the JVM's own allocator only (support/jvm_fixture.h).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/platform/jni_support.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"
#include "game/platform/host_callbacks.h"
#include "game/platform/op_jni.h"
#include "game/platform/platform_hooks.h"
#include "game/state/global_data.h"
#include "game/state/state_hooks.h"
#include "game/state/user_data.h"
#include "support/host_double_fixture.h"
#include "support/jvm_fixture.h"
#include "support/log_capture.h"
#include "support/temp_content.h"

namespace game {
namespace {

// Carries the placeholder test of a build without a JDK, where the real fixture below is not
// compiled.
class HostBridgeJvmTest : public bubble_test::JvmTest {};

#ifdef BUBBLE_HAVE_JNI

using engine::JniSupport;

constexpr int kCelebrationTag = 601;
constexpr int kFailureTag = 602;

// A Java string of exactly these UTF-16 units, made without the code under test.
jstring javaText(JNIEnv* env, const std::u16string& units) {
    // jchar and char16_t are different types even though both hold a UTF-16 unit, so the text is
    // copied over instead of its pointer being cast.
    const std::vector<jchar> chars(units.begin(), units.end());
    // An empty vector may return a null data pointer, so the empty text is made from this one unit
    // with a length of 0. The length is always given, which lets a zero unit inside a text pass
    // through.
    static const jchar kNone = 0;
    return env->NewString(chars.empty() ? &kNone : chars.data(), static_cast<jsize>(chars.size()));
}

// One product id as Java would send it; null means no string object at all, which differs from an
// empty one.
struct Ids {
    const char* what;
    std::u16string units;
    bool null = false;
};

// A level's HUD, for the revive.
struct HudDouble : engine::Layer, VideoRevival {
    void lateGameResurrection() override { ++revivals; }
    int revivals = 0;
};

class HostBridge : public bubble_test::HostDoubleTest {
protected:
    void SetUp() override {
        HostDoubleTest::SetUp();
        // The base set-up may have skipped or failed the test, and a return from it does not stop
        // this function by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        // These are static and keep their values from one test to the next within the process.
        OpJni::_coinsReward = 0;
        OpJni::_isVideoReady = false;
    }
    void TearDown() override {
        // The hooks and singletons outlive a test, so they are all taken down here; the next
        // startGame then loads its own content and settings instead of finding the old ones.
        StateHooks::shared().reset();
        GlobalData::destroyInstance();
        UserData::destroyInstance();
        UiConfig::destroyInstance();
        LevelMapData::destroyInstance();
        HostCallbacks::setRewardLayers({}, {});
        engine::Director::shared().end();
        HostDoubleTest::TearDown();
    }

    // The host reporting a purchase: null, or a Java string of these UTF-16 units.
    void purchased(const Ids& id) {
        // Text goes through javaText and not through the game's own conversion, so a mistake there
        // cannot cancel itself out.
        jstring text = id.null ? nullptr : javaText(env(), id.units);
        bubble_test::callDriver(env(), "purchased", "(Ljava/lang/String;)V", text);
        // A native thread attached to the JVM has no returning Java frame to free its local
        // references, so they would pile up over the loops.
        if (text) env()->DeleteLocalRef(text);
    }

    // Saved progress and content of a first start with five coin packs.
    void startGame() {
        // The folder and content must be in place before GlobalData is first asked for, since that
        // is what makes the first start read them.
        engine::SettingsStore::shared().setDataFolder(settings.path());
        content.write("UI/ui_cfg.json",
                      R"({"initgold": 300, "shop": [{"goldnumber": 100}, {"goldnumber": 550},
                      {"goldnumber": 1200}, {"goldnumber": 2600}, {"goldnumber": 7000}]})");
        content.write("Level/Level_1.json", "{}");
        content.write("CSV/Point.csv", "id,x,y,v,page\n1,100,100,0,1\n");
        // Connected before the first start so that its analytics reach the host and can be emptied
        // out below, instead of turning up in a test's first comparison.
        connectPlatformHooks();
        GlobalData::sharedGlobalData();
        journal();  // the first start's analytics
    }

    testing_support::TempFolder settings;
    testing_support::TempContent content;
};

TEST_F(HostBridge, LoadHookHandsTheVmToTheEngineAndAsksForVersion14) {
    JavaVM* vm = JniSupport::javaVM();
    // The pointer is cleared first, so that finding it again afterwards proves the load hook
    // stored it. It also leaves the engine with its VM for the tests that follow.
    JniSupport::setJavaVM(nullptr);
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);
    EXPECT_EQ(JniSupport::javaVM(), vm);
}

TEST_F(HostBridge, EveryOperationReachesItsHostMethodWithItsArguments) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> journal;
    };
    // Each entry pairs one call with the exact lines the host should record. The emoji needs two
    // UTF-16 units, so it shows whether text beyond the basic range arrives whole. Hiding the
    // native ad must reach the host twice, with the banner second, and the last two groups must
    // not reach it at all.
    const Case cases[] = {
        {"event",
         [] { OpJni::onEvent("into_level", "level_id", 12); },
         {"onEvent(into_level, level_id, 12)"}},
        {"event in other scripts",
         [] { OpJni::onEvent("prop_bomb", "Grüße 😀", -2147483647); },
         {"onEvent(prop_bomb, Grüße 😀, -2147483647)"}},
        {"back key", [] { OpJni::callOnBackPressed(); }, {"callOnBackPressed()"}},
        {"store page", [] { OpJni::callToMarket(); }, {"callViewInMarket()"}},
        {"share", [] { OpJni::callShare(); }, {"callShare()"}},
        {"banner", [] { OpJni::hiddenBanner(); }, {"hideBanner()"}},
        {"purchase",
         [] { OpJni::callLaunchPurchaseFlow("com.velmaroot.coins3"); },
         {"callLaunchPurchaseFlow(com.velmaroot.coins3)"}},
        {"video", [] { OpJni::callVideoPlay(); }, {"callVideoPlay()"}},
        {"native ad, then banner",
         [] { OpJni::hiddenNativeAd(); },
         {"hiddenNativeAd()", "hideBanner()"}},
        {"offer wall", [] { OpJni::callOfferWall(); }, {"callOferrwallPlay()"}},
        {"icon",
         [] { OpJni::showIcon(0.25f, 0.1f, -0.5f, 1.0f); },
         {"showIcon(0.25, 0.1, -0.5, 1.0)"}},
        {"icon hidden", [] { OpJni::hiddenIcon(); }, {"hiddenIcon()"}},
        {"icon chosen", [] { OpJni::iconClick(); }, {"clickIcon()"}},
        {"start-up coins", [] { OpJni::toaWakenCoin(); }, {"callOnRewardAwaken()"}},
        {"title coins", [] { OpJni::callStartRewardAwaken(); }, {"callStartRewardAwaken()"}},
        {"gift ad", [] { OpJni::showGiftAd(); }, {"showGiftAd()"}},
        {"local only",
         [] {
             // These are answered within the game, without a host method behind them.
             EXPECT_FALSE(OpJni::hasDevAdSwitch());
             OpJni::showNativeAdByUp();
             OpJni::showNativeAdByPosin(0.5f);
             OpJni::mustbeShowInterstitial();
         },
         {}},
        {"missing texts",
         [] {
             // A null text stops the call before the host; the journal stays empty, and no
             // exception is left behind.
             OpJni::onEvent(nullptr, "level_id", 1);
             OpJni::onEvent("into_level", nullptr, 1);
             OpJni::callLaunchPurchaseFlow(nullptr);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        // Reading the journal also empties it, so each case is compared with its own calls only.
        EXPECT_EQ(journal(), c.journal);
        EXPECT_FALSE(env()->ExceptionCheck());
    }
}

TEST_F(HostBridge, PurchaseIsLoggedOnceTheHostHasTheMethod) {
    engine::LogCapture log;
    OpJni::callLaunchPurchaseFlow("com.velmaroot.coins5");
    EXPECT_EQ(log.count("send purchase com.velmaroot.coins5"), 1);
}

TEST_F(HostBridge, QuestionsAnswerWhatTheHostSays) {
    struct Case {
        const char* method;
        bool (*ask)();
    };
    const Case cases[] = {
        {"callIsVideoReady", OpJni::callIsVideoReady},
        {"isNativeAdsAvailable", OpJni::isNativeAdsAvailable},
        {"hasOffer", OpJni::hasOffer},
        {"hasIcon", OpJni::hasIcon},
    };
    for (const Case& c : cases) {
        // Going to no and back to yes catches an answer that is fixed or remembered from the first
        // question.
        for (bool answer : {true, false, true}) {
            SCOPED_TRACE(std::string(c.method) + (answer ? " yes" : " no"));
            setAnswer(c.method, answer);
            EXPECT_EQ(c.ask(), answer);
            EXPECT_EQ(journal(), std::vector<std::string>{std::string(c.method) + "()"});
        }
    }
    EXPECT_TRUE(OpJni::_isVideoReady);  // the last answer
    // The video answer is also kept in a static field, which must follow the host down to false as
    // well as up to true.
    setAnswer("callIsVideoReady", false);
    OpJni::callIsVideoReady();
    EXPECT_FALSE(OpJni::_isVideoReady);
}

// A host method that throws: its exception is cleared (and logged) so the game's next JNI call
// is allowed, and a question counts as unanswered.
TEST_F(HostBridge, HostMethodThatThrowsLeavesNoExceptionAndNoAnswer) {
    for (const char* method : {"callIsVideoReady", "hasOffer", "callShare", "onEvent"}) {
        // Every throwing method is also told to answer yes, so a no from hasOffer below comes from
        // the exception and not from the host.
        setThrowing(method);
        setAnswer(method, true);
    }
    engine::LogCapture log;
    // The video question falls back on the stored answer when the host gives none. Trying it with
    // both values shows that the result is the stored one and not a fixed default.
    OpJni::_isVideoReady = false;
    EXPECT_FALSE(OpJni::callIsVideoReady());
    OpJni::_isVideoReady = true;
    EXPECT_TRUE(OpJni::callIsVideoReady());
    EXPECT_FALSE(OpJni::hasOffer());
    OpJni::callShare();
    OpJni::onEvent("into_pause", "into_pause", 1);
    EXPECT_FALSE(env()->ExceptionCheck());
    // One for each call above: two video questions, the offer, the share and the event.
    EXPECT_EQ(log.count("IllegalStateException"), 5);

    // A method that does not throw must still work afterwards, which it could not with an
    // exception left pending.
    setAnswer("hasIcon", true);
    EXPECT_TRUE(OpJni::hasIcon());
    EXPECT_EQ(journal().back(), "hasIcon()");
}

TEST_F(HostBridge, PurchaseFromJavaCreditsTheCoinPackAndStoresIt) {
    startGame();
    struct Case {
        const char* productId;
        int coins;
        const char* event;
    };
    const Case cases[] = {
        {"com.velmaroot.coins1", 100, "shop_1"},  {"com.velmaroot.coins2", 550, "shop_2"},
        {"com.velmaroot.coins3", 1200, "shop_3"}, {"com.velmaroot.coins4", 2600, "shop_4"},
        {"com.velmaroot.coins5", 7000, "shop_5"},
    };
    // Starts from the configured 300 and grows with each pack: 400, 950, 2150, 4750 and finally
    // 11750.
    int coins = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        const std::string id = c.productId;
        // The ids are plain ASCII, so widening each character gives the correct UTF-16 unit.
        purchased({c.productId, std::u16string(id.begin(), id.end())});
        coins += c.coins;
        EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), coins);
        const std::string event = c.event;
        EXPECT_EQ(journal(), std::vector<std::string>{"onEvent(" + event + ", " + event + ", 1)"});
    }
    // What a restart reads back from the file.
    engine::SettingsStore::shared().setDataFolder(settings.path());
    EXPECT_EQ(UserData::sharedUserData()->GetUserGold(), 300 + 100 + 550 + 1200 + 2600 + 7000);
}

// Ids are compared whole, as the host's UTF-16 text converted to UTF-8: a terminating zero or a
// broken surrogate inside the text is part of the id, not the end of it.
TEST_F(HostBridge, UnknownProductIdsFromJavaCreditNothing) {
    startGame();
    // The length of 22 is spelled out because the constructor would otherwise stop at the zero: 20
    // units of a valid id, the zero and one letter. Were the text cut there, or the lone surrogate
    // dropped, the first pack would be credited.
    const Ids ids[] = {
        {"null", u"", true},
        {"empty", u""},
        {"no such pack", u"com.velmaroot.coins6"},
        {"other case", u"COM.VELMAROOT.COINS1"},
        {"zero inside", std::u16string(u"com.velmaroot.coins1\0x", 22)},
        {"lone surrogate", u"com.velmaroot.coins1\xD800"},
        {"trailing space", u"com.velmaroot.coins1 "},
    };
    for (const Ids& id : ids) {
        SCOPED_TRACE(id.what);
        purchased(id);
        // The gold is compared with the starting 300 after every id, so the trace names the one
        // that was credited.
        EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), 300);
        EXPECT_TRUE(journal().empty());
    }
}

TEST_F(HostBridge, RewardsFromJavaActOnTheRunningScene) {
    startGame();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runScene(scene);
    HostCallbacks::setRewardLayers(
        [] {
            engine::Node* layer = engine::Layer::create();
            layer->setTag(kCelebrationTag);
            return layer;
        },
        [] {
            engine::Node* layer = engine::Layer::create();
            layer->setTag(kFailureTag);
            return layer;
        });

    // A reward of nothing takes the whole way from Java and must leave both the field and the
    // scene untouched.
    bubble_test::callDriver(env(), "rewardEarned", "(I)V", 0);
    EXPECT_EQ(OpJni::_coinsReward, 0);
    EXPECT_EQ(scene->childCount(), 0u);

    bubble_test::callDriver(env(), "rewardEarned", "(I)V", 40);
    EXPECT_EQ(OpJni::_coinsReward, 40);
    engine::Node* celebration = scene->childByTag(kCelebrationTag);
    ASSERT_NE(celebration, nullptr);
    EXPECT_EQ(celebration->zOrder(), HostCallbacks::kCoinsRewardZOrder);

    // The 40 coins from the step before are still recorded here, so the zero shows that the
    // failure cleared them.
    bubble_test::callDriver(env(), "rewardFailed", "()V");
    EXPECT_EQ(OpJni::_coinsReward, 0);
    EXPECT_NE(scene->childByTag(kFailureTag), nullptr);

    // The revive needs the level's layer in the scene and the HUD beneath it, each under its own
    // tag.
    engine::Node* level = engine::Layer::create();
    scene->addChild(level, 0, HostCallbacks::kGameSceneLayerTag);
    HudDouble* hud = engine::make<HudDouble>();
    level->addChild(hud, 0, HostCallbacks::kHudTag);
    GlobalData::sharedGlobalData()->setfreeFuhuo(true);
    bubble_test::callDriver(env(), "rewardEarned", "(I)V", 25);
    EXPECT_EQ(hud->revivals, 1);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getfreeFuhuo());
    // Still zero from the failed video: the 25 coins were turned into the revive and not recorded.
    EXPECT_EQ(OpJni::_coinsReward, 0);
}

#else

// Leaves the executable with a test to report when the real ones are not compiled.
TEST_F(HostBridgeJvmTest, SkippedWithoutJdk) {}

#endif

}  // namespace
}  // namespace game
