// Goal items: what a removed bubble marks, the recount of uncovered bottom objects, and the
// score the removals add.

#include "engine/ui/label_widgets.h"
#include "tests/game/hud/hud_fixture.h"

namespace game {
namespace {

TEST_F(HudScenario, RemovedBubblesAreMarkedByTheLevelsGoalKind) {
    struct Case {
        int level;
        const char* key;
        int piece;
        RowCol cell;
        bool marked;
    } cases[] = {
        // Bubbles of one look: those drawn with the goal's armature.
        {1, "red", 0, {0, 0}, true},
        {1, "blue", 0, {0, 1}, false},
        {1, "red", 0, {-1, -1}, false},
        {1, "red", 0, {3, -1}, false},
        {1, "red", 0, {-1, 3}, false},
        // Gems: the main piece of a gem.
        {3, "gem", 0, {2, 2}, true},
        {3, "gem", 1, {2, 3}, false},
        {3, "red", 0, {2, 2}, false},
        // Bottom objects: a bubble over a bottom object, whatever its kind.
        {2, "red", 0, {0, 1}, true},
        {2, "blue", 0, {1, 4}, true},
        {2, "red", 0, {0, 0}, false},
        // Other kinds mark nothing.
        {5, "red", 0, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.key + " " + std::to_string(c.cell.row) +
                     "," + std::to_string(c.cell.col));
        start(c.level);
        hud->sureRemoveBubble(removedBubble(map, c.key, c.piece, c.cell));
        EXPECT_EQ(hud->goals.progress.marked, c.marked ? 1 : 0);
        // Marking is not collecting.
        EXPECT_EQ(hud->goals.progress.collected, 0);
        game->removeFromParent();
    }
}

TEST_F(HudScenario, TheLevelIsWonWhenTheMarksReachTheGoalNumber) {
    start(1);
    Bubble* red = map->grid().bubbleAt(0, 0);
    ASSERT_NE(red, nullptr);
    for (int marks = 1; marks <= 5; ++marks) {
        EXPECT_FALSE(hud->isGameWin()) << marks;
        hud->sureRemoveBubble(red);
    }
    EXPECT_TRUE(hud->isGameWin());
    EXPECT_EQ(hud->goals.progress.marked, 5);
}

TEST_F(HudScenario, UncoveredBottomObjectsAreRecountedAtEveryShot) {
    start(2);
    ASSERT_TRUE(runUntilReady());
    // (1, 4) lies open from the start; the object outside the grid was never laid.
    EXPECT_EQ(hud->goals.progress.collected, 0);
    hud->reduceBubble(1);
    EXPECT_EQ(hud->getGainGoalNum(), 1);
    runner.runFrame();
    EXPECT_EQ(widget<engine::DigitLabelWidget>("AtlasLabel_num")->text(), "1:3");

    // Clearing the bubble over (0, 1) counts at the next shot, with no flight at all.
    map->takeOutOfGrid(map->grid().bubbleAt(0, 1));
    EXPECT_EQ(hud->goals.progress.collected, 1);
    hud->reduceBubble(1);
    EXPECT_EQ(hud->goals.progress.collected, 2);

    // A shot that covers an object again takes one back, never below zero.
    hud->goals.progress.marked = 1;
    hud->goals.progress.flown = 0;
    hud->popStarNumber();
    EXPECT_EQ(hud->goals.progress.marked, 0);
    EXPECT_EQ(hud->goals.progress.flown, 0);
    EXPECT_EQ(hud->goals.progress.collected, 1);
    hud->goals.progress.collected = 0;
    hud->popStarNumber();
    EXPECT_EQ(hud->goals.progress.collected, 0);
}

TEST_F(HudScenario, OnlyBottomObjectGoalsAreRecounted) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    hud->goals.progress.collected = 2;
    hud->reduceBubble(1);
    EXPECT_EQ(hud->goals.progress.collected, 2);
    hud->popStarNumber();
    EXPECT_EQ(hud->goals.progress.collected, 2);
}

TEST_F(HudScenario, RemovalPointsAreMultipliedByTheComboAndTheDoubleScoreSkill) {
    start(1);
    struct Case {
        int combo;
        bool doubled;
        int points;
        int gained;
    } cases[] = {{0, false, 5, 5}, {1, false, 20, 20}, {3, false, 5, 15},
                 {3, true, 5, 30}, {4, false, 20, 80}, {0, true, 300, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gained);
        hud->effects.combo = c.combo;
        hud->skills.preLevel.doubleScore = c.doubled;
        const int before = hud->getScore();
        hud->addScore(c.points, {100, 100}, nullptr);
        EXPECT_EQ(hud->getScore() - before, c.gained);
    }
    runner.runFrame();
    EXPECT_EQ(widget<engine::DigitLabelWidget>("main_score")->text(),
              std::to_string(hud->getScore()));
}

}  // namespace
}  // namespace game
