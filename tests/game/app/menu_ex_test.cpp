/*
 * Sends simulated touches to a MenuEx with two adjoining buttons and checks which of them, if
 * either, is activated. Each button's callback appends its name to `activated`, which the tests
 * compare with what they expect. A frame runs after each step of a touch, so that press, move and
 * lift arrive one by one. The last test leaves the menu aside and measures the pictures of a
 * single item.
 */
#include "game/app/menu_ex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/picture_cache.h"
#include "engine/scene/picture_node.h"
#include "game/app/ui_util.h"
#include "tests/support/headless_scene.h"
#include "tests/support/temp_content.h"

namespace game {
namespace {

// Two 100 x 60 buttons side by side, their centres at (150, 300) and (250, 300).
class MenuExTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        content.write("pictures.json", R"({"pictures": {"row.png": {"size": [100, 60]},
                                                       "row_down.png": {"size": [100, 60]}}})");
        // Empties the cache so that the sizes come from the manifest just written and not from
        // pictures an earlier test loaded.
        engine::PictureCache::shared().removeAll();
        HeadlessScene::SetUp();
        menu = MenuEx::create();
        for (const char* name : {"left", "right"}) {
            // `name` is captured by value, because the callback runs long after the loop variable
            // is gone.
            engine::MenuItemPicture* item = UIUtil::sharedUIUtil()->createMenuItemSprite(
                "row.png", "row_down.png",
                [this, name](engine::MenuItemPicture*) { activated.push_back(name); });
            item->setPosition(std::string(name) == "left" ? 150 : 250, 300);
            menu->addChild(item);
        }
        scene->addChild(menu);
    }
    void TearDown() override {
        // The scene goes first, then the pictures its nodes were showing.
        HeadlessScene::TearDown();
        engine::PictureCache::shared().removeAll();
    }

    void drag(engine::Vec2 from, engine::Vec2 to) {
        runner.touchDown(from);
        runner.runFrame();
        runner.touchMove(to);
        runner.runFrame();
        runner.touchUp(to);
        runner.runFrame();
    }

    testing_support::TempContent content;
    MenuEx* menu = nullptr;
    std::vector<std::string> activated;
};

TEST_F(MenuExTest, OnlyATouchThatLiftsLessThanTwentyPointsAwayActivates) {
    struct Case {
        const char* what;
        engine::Vec2 from, to;
        std::vector<std::string> activated;
    };
    // The buttons cover x from 100 to 200 and from 200 to 300, and y from 270 to 330. Each touch
    // starts and ends on a button, so only the distance decides: 190 to 209 is 19 and activates
    // the right one, 190 to 210 is 20 and activates none.
    const Case cases[] = {
        {"a still tap", {150, 300}, {150, 300}, {"left"}},
        {"19 points sideways", {130, 300}, {149, 300}, {"left"}},
        {"20 points sideways", {130, 300}, {150, 300}, {}},
        {"19 points up", {150, 290}, {150, 309}, {"left"}},
        {"20 points down", {150, 320}, {150, 300}, {}},
        {"less than 20 onto the other button: the one under the finger",
         {190, 300},
         {209, 300},
         {"right"}},
        {"20 onto the other button: none", {190, 300}, {210, 300}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one menu, so names left by the case before must go.
        activated.clear();
        drag(c.from, c.to);
        EXPECT_EQ(activated, c.activated);
        EXPECT_EQ(menu->touchDownLocation(), c.from);
    }
}

TEST_F(MenuExTest, GoingFarAndComingBackStillActivates) {
    // Only where the finger lifts counts, not how far it went meanwhile.
    runner.touchDown({150, 300});
    runner.runFrame();
    runner.touchMove({150, 340});
    runner.runFrame();
    // The move went 40 points up, past the button's top edge at 330. The lift is 5 right and 5 up
    // of the press, about 7 points away, which is under the limit.
    runner.touchUp({155, 305});
    runner.runFrame();
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
}

TEST_F(MenuExTest, PressedPictureIsTheNormalOneShrunkToNinetyTwoPercent) {
    engine::MenuItemPicture* item =
        UIUtil::sharedUIUtil()->createMenuItemSpriteBySprite("row.png", "row_down.png", nullptr);
    const engine::Rect pressed = item->selectedPicture()->boundingBox();
    // The shrunk picture is not centred: that would put it at (4, 2.4). It sits 5% of the size in
    // from the corner, 0.05 x 100 = 5 and 0.05 x 60 = 3.
    EXPECT_FLOAT_EQ(pressed.origin.x, 5);
    EXPECT_FLOAT_EQ(pressed.origin.y, 3);
    EXPECT_FLOAT_EQ(pressed.size.width, 92);
    EXPECT_FLOAT_EQ(pressed.size.height, 60 * 0.92f);
    EXPECT_EQ(item->normalPicture()->boundingBox().origin, engine::Vec2(0, 0));
    EXPECT_EQ(item->normalPicture()->boundingBox().size, engine::Size(100, 60));
}

}  // namespace
}  // namespace game
