/*
 * Checks the odds of the gift roll by counting, and the gift box screen by tapping it over a
 * headless scene. The roll is a plain function of a number and a tap count, so its whole range is
 * tried, while the screen tests accept whichever gift comes up. A tap on the box rolls a gift,
 * stores its bubbles in GlobalData and swaps the node under the gift's tag for a picture; the play
 * button then carries the stored number into the level. The tap count and the flag that admits a
 * tap are statics of Giftbox, which the tests read and set directly.
 */
#include "game/shop/giftbox.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/base/random.h"
#include "engine/scene/picture_node.h"
#include "engine/ui/label_widgets.h"
#include "game/app/level_shooter_layer.h"
#include "game/app/load_level_layer.h"
#include "support/log_capture.h"
#include "tests/game/app/screens_fixture.h"

namespace game {
namespace {

TEST(GiftRoll, EachRollTakesFivePointsFromASingleBubble) {
    struct Case {
        int clickTime;
        std::map<int, int> rolls;  // bubbles -> how many of the 99 rolls give them
    };
    // The share of three bubbles stays at 60 while each step moves five rolls from one bubble to
    // five: 20 and 19 become 15 and 24, then 5 and 34 at step 3. At step 4 nothing is left for a
    // single bubble, and 50 gives the same as 4.
    const Case cases[] = {
        {0, {{1, 20}, {3, 60}, {5, 19}}}, {1, {{1, 15}, {3, 60}, {5, 24}}},
        {3, {{1, 5}, {3, 60}, {5, 34}}},  {4, {{3, 60}, {5, 39}}},
        {50, {{3, 60}, {5, 39}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clickTime);
        std::map<int, int> rolls;
        for (int roll = 0; roll < Giftbox::kRollRange; ++roll) {
            ++rolls[Giftbox::giftBubbles(roll, c.clickTime)];
        }
        // Comparing whole maps also checks what is absent: from step 4 on, a single roll giving
        // one bubble would add a key and fail.
        EXPECT_EQ(rolls, c.rolls);
    }
}

class GiftBoxScreen : public ScreensScenario {
protected:
    void SetUp() override {
        ScreensScenario::SetUp();
        startGame();
        // Level 8 is what the panel must show, and a value that a stray tap on another level's row
        // would change.
        UserData::sharedUserData()->curLevel = 8;
    }

    // The scene owns the box, so the returned pointer is good only until the box is closed.
    Giftbox* openGiftBox() {
        Giftbox* box = Giftbox::create();
        scene->addChild(box, 500, screen_tag::kGiftBox);
        runner.runFrame();
        return box;
    }

    // The node with the gift's tag: the closed box, later the gift picture.
    static engine::Node* gift(Giftbox* box) { return box->childByTag(Giftbox::kGiftTag); }

    // A tap on the middle of the gift area.
    void tapTheBox(Giftbox* box) {
        // Half of the 720 width, at the height the box itself reports, so the tap follows the
        // layout.
        runner.tap({360, box->getGiftY()});
        runner.runSeconds(0.1);
    }
};

TEST_F(GiftBoxScreen, OpensOverTheMapWithTheLevelAndTheClosedBox) {
    // Leftovers of an earlier gift, set to values other than the cleared ones so that the reset on
    // opening can be seen.
    GlobalData::sharedGlobalData()->setGiftBubbleNum(5);
    GlobalData::sharedGlobalData()->setGiftShow(true);
    Giftbox* box = openGiftBox();
    ASSERT_NE(box->getLayout(), nullptr);
    EXPECT_EQ(GlobalData::sharedGlobalData()->getGiftBubbleNum(), 0);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftShow());
    EXPECT_EQ(box->getLayout()->find<engine::DigitLabelWidget>("AtlasLabel_level")->text(), "8");
    EXPECT_EQ(box->getLayout()->findWidget("btn_close")->tag(), Giftbox::kCloseTag);
    EXPECT_EQ(box->getLayout()->findWidget("btn_ADplay")->tag(), Giftbox::kPlayTag);
    // The closed box sits at the panel's height, over a third of the panel.
    EXPECT_FLOAT_EQ(box->getGiftY(), 640);
    ASSERT_NE(gift(box), nullptr);
    // Centred on y 640 with a height of 200, the area spans 540 to 740.
    EXPECT_EQ(gift(box)->contentSize(), engine::Size(720, 200));
    EXPECT_EQ(centreOf(gift(box)), engine::Vec2(360, 640));
}

TEST_F(GiftBoxScreen, EachTapOnTheBoxRollsAGift) {
    Giftbox* box = openGiftBox();
    // The seed makes a failing run repeatable; the checks below do not depend on which gifts it
    // yields.
    engine::Random::shared().seed(3);
    for (int roll = 1; roll <= 3; ++roll) {
        SCOPED_TRACE(roll);
        tapTheBox(box);
        EXPECT_EQ(Giftbox::click_time, roll);
        // The flag must be up again by now, or the next round's tap would be ignored.
        EXPECT_TRUE(Giftbox::Can_click_refresh);
        const int bubbles = GlobalData::sharedGlobalData()->getGiftBubbleNum();
        EXPECT_TRUE(bubbles == 1 || bubbles == 3 || bubbles == 5) << bubbles;
        auto* picture = dynamic_cast<engine::PictureNode*>(gift(box));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->picture(), "UI/UI/ADplay/" + std::to_string(bubbles) + ".png");
        EXPECT_EQ(picture->zOrder(), 500);
        // One gift at a time.
        int gifts = 0;
        // The comparison adds 1 for a match and 0 otherwise. A count of 1 shows that the former
        // gift was removed and not just covered.
        for (engine::Node* child : box->children()) gifts += child->tag() == Giftbox::kGiftTag;
        EXPECT_EQ(gifts, 1);
    }
    int chests = 0;
    for (const std::string& effect : audio.effectsPlayed()) {
        chests += effect == "sound/ui_open_chest.wav";
    }
    EXPECT_EQ(chests, 3);
}

TEST_F(GiftBoxScreen, TapWhileAGiftIsBeingSetUpDoesNothing) {
    Giftbox* box = openGiftBox();
    // Lowered after the box is open, so that opening it cannot raise the flag again before the
    // tap.
    Giftbox::Can_click_refresh = false;
    engine::Node* closed = gift(box);
    tapTheBox(box);
    // The same pointer means that the closed box was never swapped out.
    EXPECT_EQ(gift(box), closed);
    EXPECT_EQ(Giftbox::click_time, 0);
}

TEST_F(GiftBoxScreen, CloseLeavesTheMapAndPlayStartsTheLevelThroughItsLoadingScreen) {
    LevelShooterLayer* map = LevelShooterLayer::create();
    scene->addChild(map);
    Giftbox* box = openGiftBox();
    tap(box->getLayout()->findWidget("btn_close"));
    EXPECT_EQ(scene->childByTag(screen_tag::kGiftBox), nullptr);
    EXPECT_EQ(map->parent(), scene);
    runner.runFrame();
    // Closing must start nothing: the scene on stage is still the one with the map.
    EXPECT_EQ(engine::Director::shared().runningScene(), scene);

    box = openGiftBox();
    tapTheBox(box);
    engine::RefPtr<engine::Scene> mapScene(scene);  // replaced by the loading screen's
    // Read before play is tapped, to compare with what is stored once the loading screen is up.
    const int bubbles = GlobalData::sharedGlobalData()->getGiftBubbleNum();
    tap(box->getLayout()->findWidget("btn_ADplay"));
    EXPECT_EQ(mapScene->childByTag(screen_tag::kGiftBox), nullptr);
    runner.runFrame();
    EXPECT_NE(onStage<LoadLevelLayer>(), nullptr);
    // The level takes the gift.
    EXPECT_EQ(GlobalData::sharedGlobalData()->getGiftBubbleNum(), bubbles);
}

TEST_F(GiftBoxScreen, TouchesElsewhereStopAtTheGiftBox) {
    // With level 7 unlocked, a tap that got through to its row could act, so an unchanged scene
    // and level mean something.
    unlock(9);
    LevelShooterLayer* map = LevelShooterLayer::create();
    scene->addChild(map);
    runner.runFrame();
    openGiftBox();
    // Level 7's row, open, under the dimming.
    ASSERT_NE(map->getTable()->rowNode(6), nullptr);
    // Rows count from 0, so row 6 is level 7.
    tap(map->getTable()->rowNode(6));
    runner.runFrame();
    EXPECT_EQ(engine::Director::shared().runningScene(), scene);
    EXPECT_EQ(UserData::sharedUserData()->curLevel, 8);
}

TEST_F(GiftBoxScreen, WithoutItsLayoutOnlyTheDimmingShows) {
    // The file must go before the box is created, and the log capture must start before it too, to
    // catch the one message.
    content.remove(Giftbox::kLayoutFile);
    engine::LogCapture log;
    Giftbox* box = openGiftBox();
    EXPECT_EQ(box->getLayout(), nullptr);
    EXPECT_EQ(gift(box), nullptr);
    EXPECT_EQ(log.count("gift box: no layout UI/Play_UI.ExportJson"), 1);
}

}  // namespace
}  // namespace game
