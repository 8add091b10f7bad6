/*
 * Drives the aiming guide by hand against a fake host, with no frame loop: a test sets the finger
 * position, switches drawing on and calls upLine once for each frame it wants. The guide asks the
 * host for slot 1, the top limit and the hanging bubbles, so changing the fake's public fields
 * between two calls shows what the next frame makes of them. The dots hang on the host's node,
 * which is why a layer has to be set before there is anything to draw.
 */
#include "game/core/line_container.h"

#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "engine/base/release_pool.h"
#include "game/core/aim_guide.h"
#include "game/core/map_grid.h"
#include "tests/game/core/grid_fakes.h"

namespace game {
namespace {

// The map layer as the guide sees it.
class FakeMapLayer : public AimGuideHost {
public:
    FakeMapLayer() : node(engine::Node::create()) {}

    engine::Node* guideDotParent() override { return node.get(); }
    engine::Vec2 getReadyPos(ReadySlot slot) const override {
        return slot == ReadySlot::Firing ? slot1 : engine::Vec2();
    }
    float guideTopLimit() const override { return topLimit; }
    bool isFireballReady() const override { return fireball; }
    const MapGrid& mapGrid() const override { return grid; }
    ObstacleView describeObstacle(const Bubble* bubble) const override {
        return bubbles.describeObstacle(bubble);
    }

    engine::RefPtr<engine::Node> node;
    // With the finger straight above this point the line is vertical, so dot i stands at y = 344 +
    // 50 * i plus the creep.
    engine::Vec2 slot1{360, 344};
    float topLimit = 5000;
    bool fireball = false;
    MapGrid grid;
    FakeBubbles bubbles;
};

class LineContainerTest : public testing::Test {
protected:
    LineContainerTest() : guide(LineContainer::create()) { guide->SetMapLayer(&map); }
    // No frames run here, so the pool's references go by hand; the members' go after.
    ~LineContainerTest() override { engine::ReleasePool::shared().drain(); }

    int shownDots() const {
        int shown = 0;
        for (std::size_t i = 0; i < guide->dotCount(); ++i) {
            shown += guide->dot(static_cast<int>(i))->isVisible();
        }
        return shown;
    }

    // Declared before the guide, so the host exists when the constructor hands over its address
    // and outlives the guide at destruction.
    FakeMapLayer map;
    engine::RefPtr<LineContainer> guide;
};

TEST_F(LineContainerTest, TheDotsLiveHiddenOnTheMapLayer) {
    ASSERT_EQ(guide->dotCount(), static_cast<std::size_t>(kGuideDotCount));
    EXPECT_EQ(map.node->childCount(), static_cast<std::size_t>(kGuideDotCount));
    for (std::size_t i = 0; i < guide->dotCount(); ++i) {
        EXPECT_EQ(guide->dot(i)->parent(), map.node.get());
        EXPECT_EQ(guide->dot(i)->zOrder(), 0);
        EXPECT_EQ(guide->dot(i)->picture(), "Dots/hong.png");
    }
    EXPECT_FALSE(guide->getDrawing());
    EXPECT_EQ(shownDots(), 0);
}

TEST_F(LineContainerTest, DrawsFromSlotOneTowardsTheFingerAndCreeps) {
    guide->setCuePoint({360, 900});
    guide->setDrawing(true);
    guide->upLine();
    EXPECT_EQ(guide->getBallPoint(), map.slot1);
    EXPECT_EQ(guide->phase(), 2);
    EXPECT_EQ(shownDots(), kGuideShownDots);
    // Each upLine while drawing moves the dots on by 2: dot 0 is at 344 + 2 = 346 here, and the
    // phase reaches 4 after the second call.
    EXPECT_NEAR(guide->dot(0)->position().y, 346, 0.01);
    EXPECT_NEAR(guide->dot(18)->position().y, 344 + 900 + 2, 0.01);
    EXPECT_FALSE(guide->dot(19)->isVisible());

    // The slot moves with the launcher; the guide follows it on the next frame.
    map.slot1 = {300, 344};
    guide->setCuePoint({300, 900});
    guide->upLine();
    EXPECT_EQ(guide->phase(), 4);
    EXPECT_NEAR(guide->dot(0)->position().x, 300, 0.01);
    EXPECT_EQ(guide->getLinePos(3), guide->dot(3)->position());
}

TEST_F(LineContainerTest, HangingBubblesAndTheTopPanelCutTheLine) {
    guide->setCuePoint({360, 900});
    guide->setDrawing(true);
    map.grid.appendToList(map.bubbles.bubble(0));
    map.bubbles.describe(map.bubbles.bubble(0), counted({360, 640}));
    guide->upLine();
    // Dot 5 stands at 594 before the creep, 46 below the bubble's centre. Four dots are left, not
    // five, so the line ends one dot short of the contact.
    EXPECT_EQ(shownDots(), 4);  // dot 5 would touch the bubble

    // The centre drops to 640 - 200 = 440, again 46 above a dot, now dot 1 at 394. Dot 0 goes dark
    // as well, being the one before the contact.
    map.grid.setOffsetY(-200);  // the bubble scrolls down onto dot 1's path
    guide->upLine();
    EXPECT_EQ(shownDots(), 0);

    map.grid.clear();
    // The limit is 445. Before the creep the dots stand at 344, 394, 444 and 494, so three of them
    // pass.
    map.topLimit = 344 + 50 * 2 + 1;
    guide->upLine();
    EXPECT_EQ(shownDots(), 3);
}

TEST_F(LineContainerTest, SwitchingOffHidesEveryDotOnTheNextFrame) {
    guide->setCuePoint({360, 900});
    guide->setDrawing(true);
    guide->upLine();
    ASSERT_GT(shownDots(), 0);
    guide->setDrawing(false);
    guide->upLine();
    EXPECT_EQ(shownDots(), 0);
    EXPECT_EQ(guide->phase(), 2);  // the creep waits while the guide is off
}

TEST_F(LineContainerTest, ANewBubbleInSlotOneRedrawsTheDotsAndSwitchesOff) {
    guide->setCuePoint({360, 900});
    guide->setDrawing(true);
    guide->upLine();
    // This reference keeps the old dot alive after the change, so its missing parent can still be
    // checked.
    engine::RefPtr<engine::PictureNode> old = guide->dot(0);

    guide->changeColor("lan", false);
    EXPECT_FALSE(guide->getDrawing());
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(map.node->childCount(), static_cast<std::size_t>(kGuideDotCount));
    EXPECT_EQ(guide->dot(0)->picture(), "Dots/lan.png");
    EXPECT_EQ(shownDots(), 0);

    // Rainbow, bomb and fireball draw the default dot; a pattern in the name is just a name.
    guide->changeColor("%s%n", true);
    EXPECT_EQ(guide->dot(20)->picture(), "Dots/hong.png");
    guide->changeColor("%s%n", false);
    EXPECT_EQ(guide->dot(20)->picture(), "Dots/%s%n.png");
    EXPECT_EQ(map.node->childCount(), static_cast<std::size_t>(kGuideDotCount));
}

TEST(LineContainerAlone, WithoutAMapLayerItDoesNothing) {
    engine::RefPtr<LineContainer> guide = LineContainer::create();
    guide->SetMapLayer(nullptr);
    guide->setDrawing(true);
    guide->upLine();
    guide->changeColor("lan", false);
    EXPECT_EQ(guide->dotCount(), 0u);
    // This test has no fixture whose destructor would empty the pool, so it does so itself.
    engine::ReleasePool::shared().drain();
}

}  // namespace
}  // namespace game
