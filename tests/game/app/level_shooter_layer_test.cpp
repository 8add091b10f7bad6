/*
 * Drives the level map with real touches on a running scene and checks its cells, its opening
 * scroll, what starts a level, the top bar and the coin count. The saved progress, unlocked levels
 * and current level are set before the map is created, because the map takes its locks and its
 * scroll position from them. Small helpers then walk the node tree to find rows, buttons, stars
 * and digits, and the outcome is read from the running scene, the shared game data and the
 * recorded sounds. Loops that start a new game for each case destroy the singletons at the end of
 * it, so that no progress leaks into the next.
 */
#include "game/app/level_shooter_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/events/notification_center.h"
#include "engine/scene/labels.h"
#include "engine/scene/picture_node.h"
#include "engine/ui/label_widgets.h"
#include "game/app/level_sprite.h"
#include "game/app/load_level_layer.h"
#include "game/app/menu_ex.h"
#include "tests/game/app/screens_fixture.h"

namespace game {
namespace {

class LevelMapScreen : public ScreensScenario {
protected:
    // The delegate is set before the map joins the scene, and one frame is run so that the table
    // has its rows when the test looks at them. Tests that need a scene of their own build the map
    // by hand, without a delegate.
    LevelShooterLayer* openMap() {
        LevelShooterLayer* map = LevelShooterLayer::create();
        EXPECT_NE(map, nullptr);
        if (!map) return nullptr;
        map->setDelegate(&delegate);
        scene->addChild(map);
        runner.runFrame();
        return map;
    }

    // Rows counted from 1 that lie wholly inside the table's view.
    static std::vector<int> rowsInView(const engine::TableView* table) {
        std::vector<int> rows;
        const float offset = table->contentOffset().y;
        for (int row = 0; row < table->rowCount(); ++row) {
            const engine::Rect rect = table->rowRect(row);
            const float bottom = rect.origin.y + offset;
            if (bottom >= -0.5f && bottom + rect.size.height <= table->viewSize().height + 0.5f) {
                rows.push_back(row + 1);
            }
        }
        return rows;
    }

    // The button of a level whose row is in view.
    static engine::MenuItemPicture* levelButton(LevelShooterLayer* map, int level) {
        // Table rows count from 0 and levels from 1, so level 7 is row 6. A row without a node
        // gives null, so the map has to be scrolled to the level before its button can be used.
        engine::Node* row = map->getTable()->rowNode(level - 1);
        if (!row) return nullptr;
        auto* sprite = childOf<LevelSprite>(row);
        return sprite ? sprite->getItem() : nullptr;
    }

    RecordingRootScene delegate;
};

// The pictures of the stars on a node, in child order.
std::vector<std::string> starsOn(const engine::Node* node) {
    // Only direct children are looked at, so the result depends on which node is asked: the menu
    // item or one of its pictures. A level_star picture other than kStarPicture counts as empty.
    std::vector<std::string> stars;
    for (const engine::Node* child : node->children()) {
        auto* picture = dynamic_cast<const engine::PictureNode*>(child);
        if (picture && picture->picture().find("level_star") != std::string::npos) {
            stars.push_back(picture->picture() == LevelSprite::kStarPicture ? "full" : "empty");
        }
    }
    return stars;
}

std::vector<std::string> digitsOn(const engine::Node* node) {
    std::vector<std::string> texts;
    for (const engine::Node* child : node->children()) {
        if (auto* label = dynamic_cast<const engine::DigitLabel*>(child)) {
            texts.push_back(label->text());
        }
    }
    return texts;
}

TEST_F(LevelMapScreen, CellsShowLockStarsAndScore) {
    startGame(20, 20);
    // Levels 1 to 4 are open and 5 to 20 locked. Levels 1 and 4 get no stored result, which must
    // show as three empty stars and a score of 0.
    unlock(4);
    UserData* user = UserData::sharedUserData();
    user->SetLevelStarNum(2, 3);
    user->SetLevelScore(2, 51230);
    user->SetLevelStarNum(3, 1);
    user->SetLevelScore(3, 800);
    struct Case {
        int level;
        bool open;
        std::vector<std::string> stars;
        std::vector<std::string> digits;  // level number, best score
    };
    const Case cases[] = {
        {1, true, {"empty", "empty", "empty"}, {"1", "0"}},
        {2, true, {"full", "full", "full"}, {"2", "51230"}},
        {3, true, {"full", "empty", "empty"}, {"3", "800"}},
        {4, true, {"empty", "empty", "empty"}, {"4", "0"}},
        {5, false, {}, {}},
        {20, false, {}, {}},  // the configured last level: not even empty stars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelSprite* sprite = LevelSprite::create(c.level, nullptr);
        ASSERT_NE(sprite, nullptr);
        engine::MenuItemPicture* item = sprite->getItem();
        EXPECT_EQ(item->tag(), c.level + 6000);
        EXPECT_EQ(item->isEnabled(), c.open);
        EXPECT_EQ(item->normalPicture()->picture(),
                  c.open ? LevelSprite::kOpenPicture : LevelSprite::kLockedPicture);
        if (c.open) {
            // The same look, pressed or not.
            for (const engine::Node* picture :
                 {static_cast<const engine::Node*>(item->normalPicture()),
                  static_cast<const engine::Node*>(item->selectedPicture())}) {
                EXPECT_EQ(starsOn(picture), c.stars);
                EXPECT_EQ(digitsOn(picture), c.digits);
            }
            // An open level carries its stars on the normal and on the selected picture, each with
            // a full set, since only one of them shows at a time. The item itself has none, or
            // they would be drawn twice. A locked level is the other way round, with its empty
            // stars on the item.
            EXPECT_TRUE(starsOn(item).empty());
        } else {
            const bool lastLevel = c.level == 20;
            EXPECT_EQ(starsOn(item).size(), lastLevel ? 0u : 3u);
            for (const std::string& star : starsOn(item)) EXPECT_EQ(star, "empty");
            EXPECT_TRUE(digitsOn(item->normalPicture()).empty());
        }
    }
    // Between a lock and the last level, a locked level shows its three empty stars.
    EXPECT_EQ(starsOn(LevelSprite::create(19, nullptr)->getItem()),
              (std::vector<std::string>{"empty", "empty", "empty"}));
}

TEST_F(LevelMapScreen, OpensScrolledToTheBlockOfTheLevelToPlay) {
    struct Case {
        const char* what;
        int files, unlocked, current;
        std::vector<int> rows;
    };
    // The rows scrolled past are the level minus its remainder by six. Level 7 gives 7 - 1 = 6, so
    // row 7 comes first; level 12 gives 12 - 0, so row 13 does. The last level, 20, is taken as 15
    // but keeps its own remainder of 2, which gives 13 and row 14 first. With the current level at
    // 1 the unlocked level decides; a current level of 9 takes precedence over 15 unlocked.
    const Case cases[] = {
        {"first start", 20, 1, 1, {1, 2, 3, 4, 5, 6}},
        {"unlock 5", 20, 5, 1, {1, 2, 3, 4, 5, 6}},
        {"unlock 7", 20, 7, 1, {7, 8, 9, 10, 11, 12}},
        {"unlock 6: 6 just above", 20, 6, 1, {7, 8, 9, 10, 11, 12}},
        {"unlock 12: a multiple of six", 20, 12, 1, {13, 14, 15, 16, 17, 18}},
        {"current level 9 over unlock 15", 20, 15, 9, {7, 8, 9, 10, 11, 12}},
        // The last level counts as five before it, its place in the block as its own.
        {"unlock the last level", 20, 20, 1, {14, 15, 16, 17, 18, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startGame(c.files, c.files);
        unlock(c.unlocked);
        UserData::sharedUserData()->curLevel = c.current;
        LevelShooterLayer* map = openMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getTable()->viewSize().height, 990);
        EXPECT_EQ(rowsInView(map->getTable()), c.rows);
        // Six is itself a multiple of six, so its own row is scrolled out: the bottom edge of row
        // 6 lies on the top edge of the view, at 990.
        if (c.unlocked == 6) {
            const engine::Rect six = map->getTable()->rowRect(5);
            EXPECT_FLOAT_EQ(six.origin.y + map->getTable()->contentOffset().y, 990);
        }
        // Without this the next case would add its map on top of this one in the same scene.
        map->removeFromParent();
        DestroyGameSingletons();
    }
}

TEST_F(LevelMapScreen, FewerRowsThanTheViewStartAtTheTop) {
    startGame(3, 3);
    unlock(3);
    LevelShooterLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    engine::TableView* table = map->getTable();
    EXPECT_EQ(rowsInView(table), (std::vector<int>{1, 2, 3}));
    // Three rows of 165 fill 495 of the 990 points, so the offset has to be positive, 990 - 495 =
    // 495, to push them up against the top edge. An offset of 0 would leave them at the bottom of
    // the view.
    EXPECT_FLOAT_EQ(
        table->rowRect(0).origin.y + table->rowRect(0).size.height + table->contentOffset().y, 990);
    EXPECT_FLOAT_EQ(LevelShooterLayer::calculateTableCellOffsetByCellIdx(990, 165, 3, 6, 3, 3),
                    990 - 3 * 165);
}

TEST_F(LevelMapScreen, TallerScreensShowMoreRowsThanWideOnes) {
    startGame();
    // The design width stays at 720 and the height follows the frame, so the visible height
    // becomes 1560 and the table's view about 1206.6, room for seven whole rows instead of six.
    engine::Director::shared().setFrameSize({720, 1560});
    engine::Director::shared().setDesignResolution({720, 1280},
                                                   engine::ResolutionPolicy::FixedWidth);
    LevelShooterLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    // 990 on 9:16, stretched with the height: 1560 / 1280 of it.
    EXPECT_NEAR(map->getTable()->viewSize().height, 990 * 1560.0f / 1280, 0.01f);
    EXPECT_EQ(rowsInView(map->getTable()).front(), 1);
    // The sizes are set on the shared director and would outlive the map, so the 9:16 screen is
    // put back by hand.
    engine::Director::shared().setFrameSize({720, 1280});
    engine::Director::shared().setDesignResolution({720, 1280},
                                                   engine::ResolutionPolicy::FixedWidth);
}

TEST_F(LevelMapScreen, OpenLevelsStartAndLockedOnesDoNot) {
    startGame();
    // With the current level at 1, unlocking 7 opens the map on rows 7 to 12, so the open level 7
    // and the locked level 8 both have a button in view to tap.
    unlock(7);
    UserData::sharedUserData()->curLevel = 1;
    LevelShooterLayer* map = openMap();
    ASSERT_NE(map, nullptr);

    // Level 8 is locked: no level chosen, nothing opens.
    tap(levelButton(map, 8));
    runner.runFrame();
    EXPECT_EQ(UserData::sharedUserData()->curLevel, 1);
    EXPECT_EQ(engine::Director::shared().runningScene(), scene);
    EXPECT_EQ(scene->childByTag(screen_tag::kGiftBox), nullptr);
    EXPECT_TRUE(audio.effectsPlayed().empty());

    // Level 7 is open and above 5: the gift box comes over the map.
    tap(levelButton(map, 7));
    // The level counts as chosen as soon as its button is tapped, while the gift box still stands
    // between the player and the game.
    EXPECT_EQ(UserData::sharedUserData()->curLevel, 7);
    EXPECT_NE(dynamic_cast<Giftbox*>(scene->childByTag(screen_tag::kGiftBox)), nullptr);
    EXPECT_EQ(scene->childByTag(screen_tag::kGiftBox)->zOrder(), 500);
    EXPECT_EQ(audio.effectsPlayed(), (std::vector<std::string>{"sound/btn.wav"}));
}

TEST_F(LevelMapScreen, ALevelFileThatIsNoLevelKeepsThePlayerOnTheMap) {
    startGame();
    unlock(3);
    UserData::sharedUserData()->curLevel = 1;
    // Level 2 is unlocked, so its unreadable file is the only thing that can hold it back. The tap
    // must leave the current level at 1 and not open a loading screen that could never lead to a
    // level.
    content.write("Level/Level_2.json", "not a level at all");
    LevelShooterLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    tap(levelButton(map, 2));
    runner.runFrame();
    EXPECT_EQ(engine::Director::shared().runningScene(), scene);
    EXPECT_EQ(UserData::sharedUserData()->curLevel, 1);
    EXPECT_EQ(childOf<LoadLevelLayer>(scene), nullptr);
}

TEST_F(LevelMapScreen, LevelFiveGoesStraightToItsLoadingScreenAndSixThroughTheGiftBox) {
    for (int level : {5, 6}) {
        SCOPED_TRACE(level);
        startGame();
        unlock(level);
        // Left at 1, the second round would open on rows 7 to 12 because level 6 is unlocked, and
        // the button of level 6 would be just above the view.
        UserData::sharedUserData()->curLevel = 5;  // the map opens on rows 1 to 6
        engine::Scene* mapScene = engine::Scene::create();
        // Level 5 replaces the running scene, so each round brings its own instead of using the
        // fixture's. The frame after the call lets the new scene take over before the map is added
        // to it.
        engine::Director::shared().replaceScene(mapScene);
        runner.runFrame();
        LevelShooterLayer* map = LevelShooterLayer::create();
        mapScene->addChild(map);
        runner.runFrame();
        ASSERT_NE(levelButton(map, level), nullptr);
        tap(levelButton(map, level));
        runner.runFrame();
        engine::Scene* running = engine::Director::shared().runningScene();
        if (level == 5) {
            EXPECT_NE(running, mapScene);
            EXPECT_NE(childOf<LoadLevelLayer>(running), nullptr);
        } else {
            EXPECT_EQ(running, mapScene);
            EXPECT_NE(dynamic_cast<Giftbox*>(running->childByTag(screen_tag::kGiftBox)), nullptr);
        }
        DestroyGameSingletons();
    }
}

// The row's menu lets the table scroll: only a touch that lifts less than 20 points away on
// each axis starts the level.
TEST_F(LevelMapScreen, ADragOnALevelButtonDoesNotStartIt) {
    struct Case {
        const char* what;
        engine::Vec2 by;
        bool starts;
    };
    // The limit of 20 is exclusive: 19 points still start the level and 20 do not, on either axis
    // and in either direction.
    const Case cases[] = {
        {"19 points sideways", {19, 0}, true},
        {"20 points sideways", {20, 0}, false},
        {"15 points up: still a tap, the table stays", {0, 15}, true},
        {"20 points down", {0, -20}, false},
        {"30 points up, the table scrolls", {0, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startGame();
        unlock(3);
        engine::Scene* mapScene = engine::Scene::create();
        engine::Director::shared().replaceScene(mapScene);
        runner.runFrame();
        // Both kept for the checks after a level replaces them.
        engine::RefPtr<engine::Scene> keepScene(mapScene);
        engine::RefPtr<LevelShooterLayer> map(LevelShooterLayer::create());
        mapScene->addChild(map.get());
        runner.runFrame();
        const float offset = map->getTable()->contentOffset().y;
        drag(centreOf(levelButton(map.get(), 2)), c.by);
        runner.runFrame();
        // Only the drag of 30 points moves the table, and it moves by the full 30, not by the 10
        // that exceed the limit. The shorter drags leave the offset as it was.
        EXPECT_EQ(map->getTable()->contentOffset().y - offset, c.by.y > 20 ? c.by.y : 0);
        const bool started = engine::Director::shared().runningScene() != mapScene;
        EXPECT_EQ(started, c.starts);
        EXPECT_EQ(UserData::sharedUserData()->curLevel, c.starts ? 2 : 1);
        UserData::sharedUserData()->curLevel = 1;
        DestroyGameSingletons();
    }
}

TEST_F(LevelMapScreen, TopBarButtonsHandTheirTagsToTheRootScene) {
    startGame();
    OpJni::_isVideoReady = true;  // so the free-coins button shows
    LevelShooterLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    engine::WidgetContainer* bar = map->getLayout();
    for (const char* name : {"btn_back", "btn_coins", "btn_FreeCoins"}) {
        engine::Widget* button = bar->findWidget(name);
        ASSERT_NE(button, nullptr) << name;
        const float resting = button->scale();
        runner.touchDown(centreOf(button));
        runner.runFrames(10);
        // A press takes 0.2 off the resting scale, not a fifth of it: 1.0 becomes 0.8, and the
        // free-coins button, which rests at 0.8, becomes 0.6 and not 0.64. The ten frames before
        // each check let the scaling finish.
        EXPECT_FLOAT_EQ(button->scale(), resting == 1.0f ? 0.8f : 0.6f) << name;
        runner.touchUp(centreOf(button));
        runner.runFrames(10);
        EXPECT_FLOAT_EQ(button->scale(), resting) << name;
    }
    EXPECT_FLOAT_EQ(bar->findWidget("btn_FreeCoins")->scale(), 0.8f);
    // The whole list is compared, so each button must report exactly once, in the order they were
    // pressed.
    EXPECT_EQ(delegate.tags,
              (std::vector<int>{ui_tag::kMapBack, ui_tag::kMapCoins, ui_tag::kMapFreeCoins}));
    EXPECT_EQ(audio.effectsPlayed().size(), 3u);
}

TEST_F(LevelMapScreen, FreeCoinsButtonHiddenWhenTheHostOffersNothing) {
    startGame();
    for (bool videoReady : {true, false}) {
        SCOPED_TRACE(videoReady);
        OpJni::_isVideoReady = videoReady;  // no host here: the stored answer, and no offer wall
        LevelShooterLayer* map = openMap();
        ASSERT_NE(map, nullptr);
        engine::Widget* freeCoins = map->getFreeCoinsButton();
        ASSERT_NE(freeCoins, nullptr);
        EXPECT_EQ(freeCoins->isVisible(), videoReady);
        // Hiding the button has to disable it as well, so that no tap is taken where nothing is
        // seen.
        EXPECT_EQ(freeCoins->isEnabled(), videoReady);
        // Once hidden it stays hidden, whatever the host says later.
        OpJni::_isVideoReady = true;
        map->refreshShow();
        EXPECT_EQ(freeCoins->isVisible(), videoReady);
        map->removeFromParent();
    }
}

TEST_F(LevelMapScreen, CoinPackWhileTheMapIsShownPlaysTheCoinsAndCountsThem) {
    startGame();
    LevelShooterLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getCoinsLabel()->text(), "250");
    // Coins are found as armatures directly under the map, so the list is empty when no coin
    // animation is running.
    auto coins = [map] {
        std::vector<engine::Armature*> found;
        for (engine::Node* child : map->children()) {
            if (auto* coin = dynamic_cast<engine::Armature*>(child)) found.push_back(coin);
        }
        return found;
    };

    // The coin shop's own post carries a marker: the count only.
    GlobalData::sharedGlobalData()->SetUserGold(300);
    // The object passed with the message is what suppresses the animation. The gold is set before
    // the post because the label is checked straight after it, with no frame between: the map
    // reads the count while the message is being delivered.
    engine::NotificationCenter::shared().post("shop_099_msg", map);
    EXPECT_EQ(map->getCoinsLabel()->text(), "300");
    EXPECT_TRUE(coins().empty());

    // A pack credited (no object): the coin animation at the top, then the count.
    for (const char* message : LevelShooterLayer::kCoinPackMessages) {
        SCOPED_TRACE(message);
        GlobalData::sharedGlobalData()->SetUserGold(1000);
        engine::NotificationCenter::shared().post(message);
        EXPECT_EQ(map->getCoinsLabel()->text(), "1000");
        ASSERT_EQ(coins().size(), 1u);
        engine::Armature* coin = coins().front();
        // The middle of the top edge on the 720 by 1280 screen.
        EXPECT_EQ(coin->position(), engine::Vec2(360, 1280));
        EXPECT_EQ(coin->zOrder(), 1000);
        EXPECT_EQ(coin->currentMovement(), "coin_add");
        runner.runSeconds(1);  // the animation ends and takes the coin away
        // The coin has to be gone before the next message, or that round would find two instead of
        // one.
        EXPECT_TRUE(coins().empty());
    }

    // Negative coins show as none.
    GlobalData::sharedGlobalData()->SetUserGold(-5);
    map->refreshShow();
    EXPECT_EQ(map->getCoinsLabel()->text(), "0");

    // Off the stage the map hears nothing more.
    map->removeFromParent();
    // Each message has to be given up on leaving, or a later post would still reach a map that is
    // no longer on the scene.
    for (const char* message : LevelShooterLayer::kCoinPackMessages) {
        EXPECT_FALSE(engine::NotificationCenter::shared().isObserving(map, message));
    }
}

TEST_F(LevelMapScreen, GiftShownFlagStartsTheCurrentLevelByItself) {
    startGame();
    unlock(9);
    // Level 9 is above 5, so starting it leads to the gift box, which is what the test can look
    // for on the scene.
    UserData::sharedUserData()->curLevel = 9;
    GlobalData::sharedGlobalData()->setGiftShow(true);
    openMap();
    // openMap() has already run a frame, so the map does not start the level at once but after a
    // delay, which must end within the next 0.3 s. No button is tapped at any point.
    EXPECT_EQ(scene->childByTag(screen_tag::kGiftBox), nullptr);
    runner.runSeconds(0.3);
    EXPECT_NE(dynamic_cast<Giftbox*>(scene->childByTag(screen_tag::kGiftBox)), nullptr);
    // The gift box starts from scratch.
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftShow());
}

}  // namespace
}  // namespace game
