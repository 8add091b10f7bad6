/*
 * Checks how touches and keys find their receivers, first on a bare TouchDispatcher with recording
 * handlers, then through layers and menus in a headless scene. A handler's answer to the began
 * phase decides whether it hears the rest of the touch, and its swallow flag whether handlers
 * after it hear of the touch at all. The recorders share one journal, so a single comparison
 * covers both who was called and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/touch_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "support/headless_scene.h"

namespace engine {
namespace {

// Records what it receives into a shared journal, as "name:phase".
struct Recorder : TouchHandler {
    // The journal is held by reference and must outlive the recorder. With claims false the
    // handler refuses each touch it is offered.
    Recorder(std::string name, std::vector<std::string>& journal, bool claims = true)
        : name(std::move(name)), journal(journal), claims(claims) {}
    bool onTouchBegan(const Touch&) override {
        journal.push_back(name + ":began");
        // The hook runs before the claim is returned, so whatever it does to the dispatcher
        // happens in the middle of the delivery of the began phase.
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(const Touch&) override { journal.push_back(name + ":moved"); }
    void onTouchEnded(const Touch& t) override {
        journal.push_back(name + ":ended");
        lastStart = t.startLocation;
    }
    void onTouchCancelled(const Touch&) override { journal.push_back(name + ":cancelled"); }
    std::string name;
    std::vector<std::string>& journal;
    bool claims;
    std::function<void()> onBegan;
    Vec2 lastStart;
};

using Journal = std::vector<std::string>;

// Plays one whole touch with id 0 that slides 5 points to the right before lifting. From {1, 2} it
// ends at {6, 2}, while startLocation stays {1, 2}.
void fullTouch(TouchDispatcher& d, Vec2 at = {10, 10}) {
    d.dispatch(TouchPhase::Began, 0, at);
    d.dispatch(TouchPhase::Moved, 0, at + Vec2(5, 0));
    d.dispatch(TouchPhase::Ended, 0, at + Vec2(5, 0));
}

// All three are added as swallowing, but none claims, so the touch travels down the whole list.
// The order is -10 first, then the two at 0 with the later added one ahead.
TEST(TouchDispatch, LowerPriorityFirstAndAmongEqualsTheNewestFirst) {
    Journal j;
    Recorder late("late", j, false), early("early", j, false), first("first", j, false);
    TouchDispatcher d;
    d.add(&early, 0, true);
    d.add(&late, 0, true);
    d.add(&first, -10, true);
    d.dispatch(TouchPhase::Began, 0, {0, 0});
    EXPECT_EQ(j, (Journal{"first:began", "late:began", "early:began"}));
}

// The touch passes the watcher at 1, which claims without swallowing, and stops at the swallower
// at 2. The handler at 3 does not even hear the beginning, and the two claimers share each later
// phase in priority order.
TEST(TouchDispatch, ClaimersGetTheRestOfTheTouchAndASwallowerStopsIt) {
    Journal j;
    Recorder watcher("watcher", j), swallower("swallower", j), below("below", j);
    TouchDispatcher d;
    d.add(&watcher, 1, false);   // claims, lets the touch go on
    d.add(&swallower, 2, true);  // claims and swallows
    d.add(&below, 3, true);
    fullTouch(d, {1, 2});
    EXPECT_EQ(j, (Journal{"watcher:began", "swallower:began", "watcher:moved", "swallower:moved",
                          "watcher:ended", "swallower:ended"}));
    EXPECT_EQ(swallower.lastStart, Vec2(1, 2));
}

TEST(TouchDispatch, AHandlerThatDoesNotClaimGetsNothingMore) {
    Journal j;
    Recorder passer("passer", j, false);
    TouchDispatcher d;
    d.add(&passer, 0, true);
    fullTouch(d);
    EXPECT_EQ(j, (Journal{"passer:began"}));
}

// A second began with the same id means that the earlier touch is over: its claimer is cancelled
// before the new touch is offered to it.
TEST(TouchDispatch, CancelAllAndALostUpCancelTheTouchInProgress) {
    Journal j;
    Recorder r("r", j);
    TouchDispatcher d;
    d.add(&r, 0, true);
    d.dispatch(TouchPhase::Began, 0, {0, 0});
    d.cancelAll();
    d.dispatch(TouchPhase::Ended, 0, {0, 0});  // nothing is in progress any more
    d.dispatch(TouchPhase::Began, 0, {0, 0});
    d.dispatch(TouchPhase::Began, 0, {0, 0});  // the first one's "up" never came
    EXPECT_EQ(j, (Journal{"r:began", "r:cancelled", "r:began", "r:cancelled", "r:began"}));
}

// The list changes while b is being asked. In the second touch only the new handler is heard,
// since at -1 it comes before b at 1, claims the touch and swallows it.
TEST(TouchDispatch, HandlersRemovedOrAddedDuringATouch) {
    Journal j;
    Recorder a("a", j), b("b", j, false), added("added", j);
    TouchDispatcher d;
    d.add(&a, 0, false);
    d.add(&b, 1, true);
    b.onBegan = [&] {
        d.remove(&a);             // a claimed already: it gets nothing more
        d.add(&added, -1, true);  // takes part from the next touch
    };
    fullTouch(d);
    EXPECT_EQ(j, (Journal{"a:began", "b:began"}));
    j.clear();
    b.onBegan = nullptr;
    d.dispatch(TouchPhase::Began, 0, {0, 0});
    EXPECT_EQ(j, (Journal{"added:began"}));
}

class LayerInput : public testing_support::HeadlessScene {};

struct KeyLayer : Layer {
    static KeyLayer* create() { return make<KeyLayer>(); }
    void onBackKey() override { ++backs; }
    void onMenuKey() override { ++menus; }
    int backs = 0, menus = 0;
};

TEST_F(LayerInput, KeysReachOnlyRunningLayersThatEnabledThem) {
    KeyLayer* on = KeyLayer::create();
    on->setKeypadEnabled(true);
    KeyLayer* off = KeyLayer::create();
    scene->addChild(on);
    scene->addChild(off);
    runner.press(Key::Back);
    runner.press(Key::Menu);
    runner.runFrame();
    EXPECT_EQ(on->backs, 1);
    EXPECT_EQ(on->menus, 1);
    EXPECT_EQ(off->backs, 0);

    // The extra reference keeps the layer alive after its parent lets go, so its counter can still
    // be read. The count stays at 1 because a layer off the stage gets no keys.
    on->retain();
    on->removeFromParent();
    runner.press(Key::Back);
    runner.runFrame();
    EXPECT_EQ(on->backs, 1);
    on->release();
}

TEST_F(LayerInput, AMenuItemFiresOnATapThatEndsOnItAndNotWhenDisabled) {
    int fired = 0;
    Menu* menu = Menu::create();
    MenuItemPicture* item =
        MenuItemPicture::create("a.png", "b.png", [&](MenuItemPicture*) { ++fired; });
    // Centred on (200, 300) with a size of 100x50, the item covers x 150 to 250 and y 275 to 325,
    // so a tap at (210, 310) lands on it.
    item->setContentSize({100, 50});
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(200, 300);
    menu->addChild(item);
    scene->addChild(menu);

    runner.tap({210, 310});
    runner.runFrame();
    EXPECT_EQ(fired, 1);

    runner.touchDown({210, 310});
    runner.touchMove({600, 900});  // slides off the item before lifting
    runner.touchUp({600, 900});
    runner.runFrame();
    EXPECT_EQ(fired, 1);

    item->setEnabled(false);
    runner.tap({210, 310});
    runner.runFrame();
    EXPECT_EQ(fired, 1);
}

// Pixels count down from the top and points up from the bottom. At 1.5 pixels per point, (540,
// 480) is 360 across and 320 down, which gives y = 1280 - 320 = 960.
TEST_F(LayerInput, TouchLocationsArriveInDesignPointsWithYUp) {
    runner.runFrame();
    Director::shared().setFrameSize({1080, 1920});  // 1.5 pixels per point, fixed width
    Director::shared().setDesignResolution({720, 1280}, ResolutionPolicy::FixedWidth);
    EXPECT_EQ(Director::shared().pixelToPoint({0, 0}), Vec2(0, 1280));
    EXPECT_EQ(Director::shared().pixelToPoint({1080, 1920}), Vec2(720, 0));
    EXPECT_EQ(Director::shared().pixelToPoint({540, 480}), Vec2(360, 960));
}

}  // namespace
}  // namespace engine
