#include "game/platform/host_callbacks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/platform/op_jni.h"
#include "game/state/global_data.h"
#include "game/state/state_fixture.h"
#include "support/log_capture.h"

// The work of the host's callbacks on a running scene, without a JVM; the same callbacks
// arriving from Java through the library's entry points are in jvm/host_bridge_jvm_test.cpp.

namespace game {
namespace {

constexpr int kCelebrationTag = 601;
constexpr int kFailureTag = 602;
// Differs from a node's usual order of 0, so a callback that overwrote the layer's own order would
// be noticed.
constexpr int kFailureOwnZOrder = 7;

// Stands in for the in-game HUD.
struct HudDouble : engine::Layer, VideoRevival {
    // Counting, instead of setting a flag, lets a test see a revive granted twice.
    void lateGameResurrection() override { ++revivals; }
    int revivals = 0;
};

class HostCallbacksTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // A start with 300 gold and five packs; the second pack's 550 is the amount the purchase
        // test relies on.
        content.write("UI/ui_cfg.json",
                      R"({"initgold": 300, "shop": [{"goldnumber": 100}, {"goldnumber": 550},
                      {"goldnumber": 1200}, {"goldnumber": 2600}, {"goldnumber": 7000}]})");
        content.write("Level/Level_1.json", "{}");
        content.write("CSV/Point.csv", "id,x,y,v,page\n1,100,100,0,1\n");
        scene = engine::Scene::create();
        engine::Director::shared().runScene(scene);
        // The factories only make a layer and hand it over; putting it into the scene is left to
        // the callback. They capture this fixture, so they must not outlive it.
        HostCallbacks::setRewardLayers([this] { return layerMade("celebration", kCelebrationTag); },
                                       [this] {
                                           engine::Node* layer = layerMade("failure", kFailureTag);
                                           layer->setZOrder(kFailureOwnZOrder);
                                           return layer;
                                       });
        OpJni::_coinsReward = 0;
        global().setfreeFuhuo(false);
        // The recorded calls then hold only what the test itself causes.
        calls.clear();  // the first start's analytics
    }
    void TearDown() override {
        // Drops the factories that capture this fixture before it is destroyed.
        HostCallbacks::setRewardLayers({}, {});
        engine::Director::shared().end();
        StateTest::TearDown();
    }

    engine::Node* layerMade(const std::string& what, int tag) {
        made.push_back(what);
        engine::Node* layer = engine::Layer::create();
        layer->setTag(tag);
        return layer;
    }
    // A level running in the scene: the game scene's layer (41) holding the HUD (39).
    HudDouble* startLevel() {
        engine::Node* level = engine::Layer::create();
        scene->addChild(level, 0, HostCallbacks::kGameSceneLayerTag);
        HudDouble* hud = engine::make<HudDouble>();
        level->addChild(hud, 0, HostCallbacks::kHudTag);
        return hud;
    }
    GlobalData& global() { return *GlobalData::sharedGlobalData(); }

    engine::Scene* scene = nullptr;
    std::vector<std::string> made;
};

TEST_F(HostCallbacksTest, RewardOfOneCoinOrMoreShowsTheCelebrationAboveEverything) {
    struct Case {
        int coins;
        bool shown;
    };
    for (const Case& c : {Case{0, false}, Case{-5, false}, Case{1, true}, Case{250, true}}) {
        SCOPED_TRACE(c.coins);
        // 77 is a marker: a reward of 0 or -5 must leave the earlier value in place, not set it to
        // zero.
        OpJni::_coinsReward = 77;
        // Clears away the celebration of the case before, which would otherwise be found by its
        // tag.
        scene->removeAllChildren();
        made.clear();
        HostCallbacks::coinsReward(c.coins);
        EXPECT_EQ(OpJni::_coinsReward, c.shown ? c.coins : 77);
        engine::Node* celebration = scene->childByTag(kCelebrationTag);
        ASSERT_EQ(celebration != nullptr, c.shown);
        EXPECT_EQ(made.size(), c.shown ? 1u : 0u);
        if (celebration) {
            EXPECT_EQ(celebration->zOrder(), HostCallbacks::kCoinsRewardZOrder);
        }
    }
}

TEST_F(HostCallbacksTest, PendingReviveIsGrantedInsteadOfCoinsThenCoinsPayAgain) {
    HudDouble* hud = startLevel();
    // The flag redirects one reward only: the first 40 coins become a revive and clear it, so no
    // coins are recorded and no layer is made.
    global().setfreeFuhuo(true);
    HostCallbacks::coinsReward(40);
    EXPECT_EQ(hud->revivals, 1);
    EXPECT_FALSE(global().getfreeFuhuo());
    EXPECT_EQ(OpJni::_coinsReward, 0);
    EXPECT_TRUE(made.empty());

    // The same call again, now with the flag cleared, must pay the coins and leave the number of
    // revives at one.
    HostCallbacks::coinsReward(40);
    EXPECT_EQ(hud->revivals, 1);
    EXPECT_EQ(OpJni::_coinsReward, 40);
    EXPECT_NE(scene->childByTag(kCelebrationTag), nullptr);
}

// A revive with no level to grant it (no level, a level without its HUD, another node under the
// HUD's tag) is nobody's: the flag goes and the reward is paid in coins.
TEST_F(HostCallbacksTest, APendingReviveWithoutAHudIsPaidInCoins) {
    struct Case {
        const char* what;
        void (*build)(engine::Scene*);
    };
    const Case cases[] = {
        {"no level", [](engine::Scene*) {}},
        {"level without HUD",
         [](engine::Scene* s) {
             s->addChild(engine::Layer::create(), 0, HostCallbacks::kGameSceneLayerTag);
         }},
        {"plain node as HUD",
         [](engine::Scene* s) {
             engine::Node* level = engine::Layer::create();
             s->addChild(level, 0, HostCallbacks::kGameSceneLayerTag);
             level->addChild(engine::Node::create(), 0, HostCallbacks::kHudTag);
         }},
        {"HUD straight under the scene",
         [](engine::Scene* s) {
             s->addChild(engine::make<HudDouble>(), 0, HostCallbacks::kHudTag);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        made.clear();
        c.build(scene);
        global().setfreeFuhuo(true);
        engine::LogCapture log;
        HostCallbacks::coinsReward(40);
        EXPECT_FALSE(global().getfreeFuhuo());
        EXPECT_EQ(OpJni::_coinsReward, 40);
        EXPECT_EQ(made, std::vector<std::string>{"celebration"});
        EXPECT_EQ(log.count("a revive was earned with no level running"), 1);
    }
}

TEST_F(HostCallbacksTest, FailedVideoClearsTheRewardAndShowsTheFailureAtItsOwnZOrder) {
    // A reward left over from before must not survive a failed video.
    OpJni::_coinsReward = 40;
    HostCallbacks::coinsRewardFail();
    EXPECT_EQ(OpJni::_coinsReward, 0);
    engine::Node* failure = scene->childByTag(kFailureTag);
    ASSERT_NE(failure, nullptr);
    // The celebration is given a fixed order by the callback, while the failure layer keeps the
    // one its factory chose.
    EXPECT_EQ(failure->zOrder(), kFailureOwnZOrder);
}

// The coins are the player's from the moment the host reports them: credited and saved before
// any frame runs, whatever runs; the celebration only shows them.
TEST_F(HostCallbacksTest, ARewardIsCreditedAndSavedAtOnceWhateverRuns) {
    struct Case {
        const char* what;
        std::function<void()> build;
        bool shown;
    };
    // In this order: each case keeps what the one before it built.
    const Case cases[] = {
        {"a scene", [] {}, true},
        {"a level", [this] { startLevel(); }, true},
        {"no celebration", [] { HostCallbacks::setRewardLayers({}, {}); }, false},
        {"no scene yet", [] { engine::Director::shared().end(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        global();  // the progress open, as after the launch
        const int before = progress().GetUserGold();
        c.build();
        made.clear();
        engine::LogCapture log;
        HostCallbacks::coinsReward(45);
        EXPECT_EQ(OpJni::_coinsReward, 45);
        EXPECT_EQ(made.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(log.count("45 coins credited"), 1);
        restart();  // the process ends before a frame
        EXPECT_EQ(progress().GetUserGold(), before + 45);
    }
}

// Before the launch or after the exit no progress is open to credit: the coins wait for the
// next launch, which credits them once.
TEST_F(HostCallbacksTest, CoinsReportedWhileNoProgressIsOpenAreCreditedAtTheNextLaunch) {
    const int before = progress().GetUserGold();
    forgetSingletons();
    engine::LogCapture log;
    HostCallbacks::coinsReward(20);
    HostCallbacks::coinsReward(0);
    HostCallbacks::coinsReward(5);
    EXPECT_FALSE(GlobalData::isCreated());
    EXPECT_EQ(log.count("held for its launch"), 2);
    EXPECT_TRUE(made.empty());

    global();  // the launch opens the progress
    HostCallbacks::creditHeldCoins();
    HostCallbacks::creditHeldCoins();
    restart();
    EXPECT_EQ(progress().GetUserGold(), before + 25);
}

// Before the reward screens register, or with no scene running, the state still changes and
// the missing layer is logged.
TEST_F(HostCallbacksTest, MissingScreensOrSceneAreLoggedAndTheRewardStands) {
    HostCallbacks::setRewardLayers({}, {});
    engine::LogCapture log;
    HostCallbacks::coinsReward(25);
    EXPECT_EQ(OpJni::_coinsReward, 25);
    HostCallbacks::coinsRewardFail();
    EXPECT_EQ(OpJni::_coinsReward, 0);
    EXPECT_EQ(scene->childCount(), 0u);
    EXPECT_EQ(log.count("no coin celebration to show"), 1);
    EXPECT_EQ(log.count("no failure layer to show"), 1);

    engine::Director::shared().end();
    HostCallbacks::coinsReward(30);
    EXPECT_EQ(OpJni::_coinsReward, 30);
    HostCallbacks::coinsRewardFail();
    EXPECT_EQ(log.count("no running scene"), 2);
}

// Every report is logged, a long id cut short in the log.
TEST_F(HostCallbacksTest, PurchaseCreditsKnownPacksOnly) {
    engine::LogCapture log;
    HostCallbacks::paySucc("com.velmaroot.coins2");
    // 300 at the start plus 550 for the second pack.
    EXPECT_EQ(progress().GetUserGold(), 850);
    // Near misses of a valid id: nothing at all, a number past the five packs, a trailing line
    // break, and a valid id with a long tail. A match by prefix would credit the last two.
    for (const std::string& unknown :
         {std::string(), std::string("com.velmaroot.coins6"), std::string("com.velmaroot.coins2\n"),
          "com.velmaroot.coins2" + std::string(5000, 'x')}) {
        HostCallbacks::paySucc(unknown);
    }
    EXPECT_EQ(progress().GetUserGold(), 850);
    // The sound and the analytics event come once, from the known pack; the four unknown ids cause
    // neither.
    EXPECT_EQ(calls, (std::vector<std::string>{"effect buy", "event shop_2 shop_2 1"}));
    // One known and four unknown reports. Ending the test on a wrong count also keeps the next
    // line from reading the last entry of an empty log.
    ASSERT_EQ(log.count("purchase of"), 5);
    // The last report carried an id of more than 5000 characters, so a line under 200 shows the
    // cut.
    EXPECT_LT(log.lines().back().size(), 200u);
}

}  // namespace
}  // namespace game
