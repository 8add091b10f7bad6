// The free-coins dialog, the coin celebration and the failure layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/notification_center.h"
#include "engine/scene/labels.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget_container.h"
#include "game/platform/host_callbacks.h"
#include "game/platform/op_jni.h"
#include "game/shop/coins_reward_fail_layer.h"
#include "game/shop/coins_reward_layer.h"
#include "game/shop/free_coins_layer.h"
#include "game/state/user_data.h"
#include "reward_fixture.h"

namespace game {
namespace {

// Checks these screens on a headless scene with no host behind it. A test writes what the host
// would have answered into the static OpJni fields, creates a layer, adds it to the running scene
// and steps time through the runner. It then reads the outcome from the node tree, the delegate
// double, the notification centre or the stored coins. Layers that take themselves off the scene
// are mostly held in a RefPtr, so their parent can still be asked for afterwards. Since the OpJni
// fields are shared and static, they must be set before the step that reads them.
class FreeCoinsTest : public RewardScreens {
protected:
    // The delegate is set before the dialog joins the scene. Passing null for it selects the path
    // where the dialog removes itself.
    FreeCoinsLayer* open(engine::Node* parent, UiDelegate* to) {
        FreeCoinsLayer* dialog = FreeCoinsLayer::create();
        if (!dialog) return nullptr;
        dialog->setDelegate(to);
        parent->addChild(dialog, FreeCoinsLayer::kLayoutZOrder);
        return dialog;
    }
    engine::Widget* button(FreeCoinsLayer* dialog, const char* name) {
        return dialog->getLayout()->findWidget(name);
    }
};

TEST_F(FreeCoinsTest, ButtonsFollowWhatTheHostHasAndWaitForTheDialogToComeIn) {
    for (bool videoReady : {false, true}) {
        SCOPED_TRACE(videoReady);
        OpJni::_isVideoReady = videoReady;  // without a host, the last answer stands
        engine::RefPtr<FreeCoinsLayer> dialog = open(scene, &delegate);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->tag(), FreeCoinsLayer::kLayerTag);
        engine::Widget* video = button(dialog.get(), "btn_free");
        engine::Widget* offer = button(dialog.get(), "btn_offer");
        engine::Widget* close = button(dialog.get(), "btn_close");
        ASSERT_TRUE(video && offer && close);
        EXPECT_EQ(video->tag(), FreeCoinsLayer::kVideoTag);
        EXPECT_EQ(offer->tag(), FreeCoinsLayer::kOfferTag);
        EXPECT_EQ(close->tag(), FreeCoinsLayer::kCloseTag);
        // Two separate switches are checked: isEnabled follows what the host has, while
        // isTouchEnabled follows the entrance. With no video ready the button therefore ends up
        // touchable but still disabled.
        EXPECT_EQ(video->isEnabled(), videoReady);
        EXPECT_FALSE(offer->isEnabled());  // no host, no offer wall
        EXPECT_FALSE(video->isTouchEnabled());
        EXPECT_FALSE(close->isTouchEnabled());

        // This tap must be dropped, not kept for later: a second afterwards the delegate has still
        // heard nothing.
        tap(close);  // while it comes in
        runner.runSeconds(1);
        EXPECT_TRUE(delegate.told.empty());
        EXPECT_TRUE(video->isTouchEnabled());
        EXPECT_TRUE(close->isTouchEnabled());
        // Clears the scene for the next round, so the second dialog is the only one there to take
        // taps.
        dialog->removeFromParent();
    }
}

// Closing one dialog closes every open one through the message; the one closed reports 3003.
TEST_F(FreeCoinsTest, CloseReportsToTheDelegateAndTheMessageClosesEveryOpenDialog) {
    // Serves only as an identity to register under. It has to be unregistered before the test
    // ends, because the shared centre outlives both it and the counter its callback captures.
    struct Listener : engine::Ref {};
    Listener listener;
    int posted = 0;
    engine::NotificationCenter::shared().addObserver(&listener, FreeCoinsLayer::kCloseMessage,
                                                     [&](engine::Ref*) { ++posted; });
    engine::RefPtr<FreeCoinsLayer> first = open(scene, nullptr);
    engine::RefPtr<FreeCoinsLayer> second = open(scene, &delegate);  // on top: takes the taps
    runner.runSeconds(1);
    tap(button(second.get(), "btn_close"));
    tap(button(second.get(), "btn_close"));  // busy
    runner.runSeconds(1);
    // Two taps give one message and one report. The first dialog closes through the same message
    // but has no delegate, so it adds nothing to the list.
    EXPECT_EQ(posted, 1);
    ASSERT_EQ(delegate.told, std::vector<std::string>{"removeThisNode 3003"});
    EXPECT_EQ(delegate.nodes.back(), second.get());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), nullptr);
    engine::NotificationCenter::shared().removeAllObservers(&listener);
}

TEST_F(FreeCoinsTest, WithoutADelegateTheDialogRemovesItselfAndOnlyThen) {
    engine::RefPtr<FreeCoinsLayer> dialog = open(scene, nullptr);
    runner.runSeconds(1);
    tap(button(dialog.get(), "btn_close"));
    EXPECT_NE(dialog->parent(), nullptr);  // "Remove" plays first
    runner.runSeconds(1);
    EXPECT_EQ(dialog->parent(), nullptr);
    // The RefPtr still keeps the dialog alive here, so it is leaving the scene, not destruction,
    // that ended the observing.
    EXPECT_FALSE(engine::NotificationCenter::shared().isObserving(dialog.get(),
                                                                  FreeCoinsLayer::kCloseMessage));
}

class CoinsRewardTest : public RewardScreens {
protected:
    void TearDown() override {
        // The refresh callbacks are static and may capture a test's local variables by reference,
        // so they must not outlast the test that set them.
        CoinsRewardLayer::setScreenRefresh(nullptr, nullptr);
        RewardScreens::TearDown();
    }
    // As the host's reward callback makes it: the amount is in OpJni first.
    CoinsRewardLayer* celebrate(int coins, engine::Node* on = nullptr) {
        // One static field holds the amount, so a second call overwrites the first one's: 40
        // becomes 15 while the first celebration is still waiting to show.
        OpJni::_coinsReward = coins;
        CoinsRewardLayer* layer = CoinsRewardLayer::create();
        (on ? on : scene)->addChild(layer, HostCallbacks::kCoinsRewardZOrder);
        return layer;
    }
};

// Two rewards within half a second: each celebration shows the amount it was made with, half a
// second after it came, and credits nothing (the host's callback has).
TEST_F(CoinsRewardTest, EachCelebrationShowsItsOwnRewardHalfASecondAfterItCame) {
    const int before = gold();
    engine::RefPtr<CoinsRewardLayer> first = celebrate(40);
    runner.runSeconds(0.2);
    engine::RefPtr<CoinsRewardLayer> second = celebrate(15);
    // Ages at each check, first and second: 0.45 s and 0.25 s, then 0.55 s and 0.35 s, then 0.75 s
    // and 0.55 s. Each plate is looked for just after its own layer passes half a second.
    runner.runSeconds(0.25);
    EXPECT_EQ(second->childByTag(CoinsRewardLayer::kPlateTag), nullptr);
    runner.runSeconds(0.1);
    EXPECT_NE(first->childByTag(CoinsRewardLayer::kPlateTag), nullptr);
    runner.runSeconds(0.2);

    // What it shows: the plate growing in, the amount after a colon.
    engine::Node* plate = second->childByTag(CoinsRewardLayer::kPlateTag);
    ASSERT_NE(plate, nullptr);
    auto* amount =
        dynamic_cast<engine::DigitLabel*>(plate->childByTag(CoinsRewardLayer::kAmountTag));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text(), ":15");
    runner.runSeconds(0.5);
    EXPECT_FLOAT_EQ(plate->scaleX(), 1.3f);

    runner.runSeconds(4.5);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), nullptr);
    // The coins are read through both GlobalData and UserData, so a credit made in either one
    // would show.
    EXPECT_EQ(gold(), before);
    EXPECT_EQ(UserData::sharedUserData()->GetUserGold(), before);
}

// Whichever scene runs, the screens that show coins are refreshed when the celebration shows.
TEST_F(CoinsRewardTest, TheCelebrationRefreshesTheScreensThatShowCoins) {
    std::vector<std::string> refreshed;
    // Each entry joins the callback's name to the tag of the node it was given, so a wrong node
    // fails the test as surely as a wrong callback.
    CoinsRewardLayer::setScreenRefresh(
        [&](engine::Node* hud) { refreshed.push_back("hud " + std::to_string(hud->tag())); },
        [&](engine::Node* map) { refreshed.push_back("map " + std::to_string(map->tag())); });

    // Over the root scene with its level map and a free-coins dialog.
    engine::Node* root = engine::Layer::create();
    scene->addChild(root, 0, screen_tag::kMainScene);
    root->addChild(engine::Layer::create(), 0, screen_tag::kLevelMap);
    FreeCoinsLayer* freeCoins = FreeCoinsLayer::create();
    root->addChild(freeCoins, FreeCoinsLayer::kLayoutZOrder);
    engine::Widget* video = freeCoins->getLayout()->findWidget("btn_free");
    EXPECT_FALSE(video->isEnabled());
    celebrate(25);
    // Set after both the dialog and the celebration were made, so the button can only become
    // enabled if the dialog asks again when the plate shows.
    OpJni::_isVideoReady = true;  // the host has the next video
    runner.runSeconds(0.55);
    EXPECT_EQ(refreshed, std::vector<std::string>{"map 40"});
    EXPECT_TRUE(video->isEnabled());
    root->removeFromParent();

    // Over a level: its HUD.
    refreshed.clear();
    engine::Node* level = engine::Layer::create();
    scene->addChild(level, 0, HostCallbacks::kGameSceneLayerTag);
    level->addChild(engine::Layer::create(), 0, HostCallbacks::kHudTag);
    // The earlier celebration may still be on the scene, but it has already done its refresh, so
    // only this one adds to the cleared list.
    celebrate(10);
    runner.runSeconds(0.55);
    EXPECT_EQ(refreshed, std::vector<std::string>{"hud 39"});
    level->removeFromParent();

    // Over any other scene (a level loading): nothing to refresh.
    refreshed.clear();
    celebrate(5);
    runner.runSeconds(0.55);
    EXPECT_TRUE(refreshed.empty());
}

// While a celebration or a failure layer lives, nothing under it takes a touch.
TEST_F(CoinsRewardTest, NoticeLayersSwallowTouchesUntilTheyLeave) {
    // Stands below the notice and counts the touches that get through to it.
    struct Counter : engine::Layer {
        Counter() { setTouchEnabled(true); }
        bool onTouchBegan(const engine::Touch&) override { return ++touches, true; }
        int touches = 0;
    };
    struct Case {
        const char* what;
        // A plain function pointer is enough because the makers capture nothing. Their casts give
        // both the same return type.
        engine::Node* (*make)();
        float lifetime;
    };
    const Case cases[] = {
        {"celebration", [] { return static_cast<engine::Node*>(CoinsRewardLayer::create()); },
         CoinsRewardLayer::kLifetime},
        {"failure", [] { return static_cast<engine::Node*>(CoinsRewardFailLayer::create()); },
         CoinsRewardFailLayer::kLifetime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Counter* under = engine::make<Counter>();
        scene->addChild(under);
        engine::RefPtr<engine::Node> notice = c.make();
        scene->addChild(notice.get(), HostCallbacks::kCoinsRewardZOrder);
        runner.tap({360, 640});
        // The two runs bracket the end of the lifetime: the notice is still there 0.1 s before it
        // and gone 0.1 s after.
        runner.runSeconds(c.lifetime - 0.1);
        EXPECT_EQ(under->touches, 0);
        EXPECT_NE(notice->parent(), nullptr);
        runner.runSeconds(0.2);
        EXPECT_EQ(notice->parent(), nullptr);
        runner.tap({360, 640});
        runner.runFrame();
        // Exactly one: the first tap was swallowed, not delayed, and the second proves that the
        // counter does receive touches once the notice has left.
        EXPECT_EQ(under->touches, 1);
        under->removeFromParent();
    }
}

TEST_F(CoinsRewardTest, FailureClearsTheRewardOnlyInALevel) {
    OpJni::_coinsReward = 30;
    scene->addChild(CoinsRewardFailLayer::create());
    // Longer than the half second after which a failure layer acts, so the untouched 30 means it
    // chose not to clear.
    runner.runSeconds(0.6);
    EXPECT_EQ(OpJni::_coinsReward, 30);

    // A child with this tag directly under the scene is what marks it as a level.
    scene->addChild(engine::Layer::create(), 0, HostCallbacks::kGameSceneLayerTag);
    scene->addChild(CoinsRewardFailLayer::create());
    // The reward survives to 0.45 s and is gone by 0.55 s, which places the clearing about half a
    // second after the layer came.
    runner.runSeconds(0.45);
    EXPECT_EQ(OpJni::_coinsReward, 30);
    runner.runSeconds(0.1);
    EXPECT_EQ(OpJni::_coinsReward, 0);
}

}  // namespace
}  // namespace game
