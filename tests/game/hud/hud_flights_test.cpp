// The HUD's flights: goal items from the field to the goal picture, stars up to their places.

#include <algorithm>

#include "engine/armature/armature.h"
#include "game/core/bubble_down.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::Vec2;

// Picks the flying items out of the HUD's direct children by type and z-order, so an item drops
// out of the list once it is removed from its parent. The pointers are plain ones: a test that
// looks at an item after its landing holds it in a RefPtr first.
std::vector<engine::Armature*> goalItems(const GameshooterLayer* hud) {
    std::vector<engine::Armature*> items;
    for (engine::Node* child : hud->children()) {
        auto* arm = dynamic_cast<engine::Armature*>(child);
        if (arm && child->zOrder() == GameshooterLayer::kZFlying) items.push_back(arm);
    }
    return items;
}

int timesPlayed(const std::vector<std::string>& played, const std::string& path) {
    return static_cast<int>(std::count(played.begin(), played.end(), path));
}

// How long an item takes from `from` to `to` on a 1280-point high screen.
float flightTime(Vec2 from, Vec2 to) {
    // The first branch is for a goal straight above or to the left: the length is measured from a
    // point 400 below the start, at 1280 / 1.2, about 1067 points a second. From (500, 900) to
    // (180, 740) that is 400 points from (500, 500), so 0.375 s. Towards the right it is the
    // straight distance at 1280 points a second plus 0.6 s: 500 points take about 0.99 s.
    return from.x >= to.x ? Vec2(from.x, from.y - 400).distance(to) / (1280 / 1.2f)
                          : from.distance(to) / 1280 + 0.6f;
}

// The picture's middle is taken in its own coordinates and converted to world ones, so the check
// holds wherever the layout puts the picture.
TEST_F(HudScenario, GoalItemsFlyToTheMiddleOfTheGoalPicture) {
    start(1);
    const engine::Widget* picture = widget("main_goal_pic");
    const Vec2 centre = picture->convertToWorldSpace(
        {picture->contentSize().width / 2, picture->contentSize().height / 2});
    EXPECT_EQ(hud->getTargetPosition(), centre);
}

// Follows one item through both counters: `flown` rises when the bubble is handed over, the gained
// number only when the item lands.
TEST_F(HudScenario, AGoalBubbleFliesToTheGoalAndCountsWhenItLands) {
    start(1);  // goal: 5 red; red items fly at "red_Moving", shrink to 1.5 x 0.5
    Bubble* red = map->grid().bubbleAt(0, 0);
    ASSERT_NE(red, nullptr);
    const Vec2 from = map->getPosByRowAndCol(0, 0);
    hud->showRemoveBubble(red);
    EXPECT_EQ(hud->goals.progress.flown, 1);
    const std::vector<engine::Armature*> items = goalItems(hud);
    ASSERT_EQ(items.size(), 1u);
    // The reference keeps the item alive after the HUD lets go of it, so its missing parent can
    // still be read at the end.
    engine::RefPtr<engine::Armature> item(items[0]);
    EXPECT_EQ(item->armatureName(), "red");
    EXPECT_EQ(item->position(), from);
    EXPECT_EQ(item->currentMovement(), "red_Moving");

    const Vec2 to = hud->getTargetPosition();
    const float duration = flightTime(from, to);
    // The two runs bracket the landing: 0.05 s before it the item is still more than a point away
    // and nothing is counted, 0.05 s after it the goal has gone up.
    runner.runSeconds(duration - 0.05);
    EXPECT_EQ(hud->getGainGoalNum(), 0);
    EXPECT_GT(item->position().distance(to), 1);
    runner.runSeconds(0.1);
    EXPECT_EQ(hud->getGainGoalNum(), 1);
    EXPECT_NEAR(item->position().x, to.x, 0.01f);
    EXPECT_NEAR(item->position().y, to.y, 0.01f);
    // 0.75 is the final size of 1.5 x 0.5.
    EXPECT_FLOAT_EQ(item->scale(), 0.75f);
    EXPECT_EQ(item->currentMovement(), "red_Remove");
    EXPECT_EQ(timesPlayed(effectsPlayed(), "sound/collect.wav"), 1);
    // It goes at the collect movement's "end".
    runner.runFrames(20);
    EXPECT_EQ(item->parent(), nullptr);
    // Removing the item must leave both counters as the landing left them, or one bubble would
    // count twice.
    EXPECT_EQ(hud->goals.progress.flown, 1);
    EXPECT_EQ(hud->getGainGoalNum(), 1);
}

TEST_F(HudScenario, OnAWideScreenTheHudStandsOverTheCentredFieldAndItemsLandOnTheGoal) {
    useWideScreen();  // 1080 points wide: the field stands 180 points in
    start(1);
    const engine::Widget* picture = widget("main_goal_pic");
    const Vec2 goal = picture->convertToWorldSpace(
        {picture->contentSize().width / 2, picture->contentSize().height / 2});
    // The goal picture lies where a 720-point screen shows it, 180 points further right.
    EXPECT_FLOAT_EQ(goal.x, 180 + 360 + 160);
    EXPECT_EQ(hud->getTargetPosition(), goal);
    const engine::Widget* panel = widget("main_goal");
    // The panel's middle is at half of the 1080 points.
    EXPECT_FLOAT_EQ(panel->convertToWorldSpace({panel->contentSize().width / 2, 0}).x, 540);

    hud->showRemoveBubble(map->grid().bubbleAt(0, 0));
    const std::vector<engine::Armature*> items = goalItems(hud);
    ASSERT_EQ(items.size(), 1u);
    engine::RefPtr<engine::Armature> item(items[0]);
    // The map gives positions within its 720-point field, while items are placed in the HUD, which
    // spans the whole screen. The difference is the margin of (1080 - 720) / 2 = 180 points.
    const Vec2 from = map->getPosByRowAndCol(0, 0) + Vec2(180, 0);
    EXPECT_EQ(item->position(), from);
    // Start and goal are both shifted by 180 points, so the flight takes as long as on a 720-point
    // screen.
    runner.runSeconds(flightTime(from, goal) + 0.05);
    EXPECT_EQ(hud->getGainGoalNum(), 1);
    EXPECT_NEAR(item->position().x, goal.x, 0.01f);
    EXPECT_NEAR(item->position().y, goal.y, 0.01f);
}

// Each case plays on a fresh level, since `flown` is compared with 0 or 1 and must not carry over
// from the case before.
TEST_F(HudScenario, OnlyGoalItemsFlyAndNothingFliesOnceTheLevelCompletes) {
    struct Case {
        const char* name;
        int level;
        const char* key;
        int piece;
        RowCol cell;
        bool flies;
    } cases[] = {
        {"goal bubble", 1, "red", 0, {0, 0}, true},
        {"other bubble", 1, "blue", 0, {0, 1}, false},
        {"out of the grid", 1, "red", 0, {-1, -1}, false},
        {"no goal armature", 1, "red", 0, {0, 0}, false},
        {"level completing", 1, "red", 0, {0, 0}, false},
        {"gem", 3, "gem", 0, {2, 2}, true},
        {"gem's outer piece", 3, "gem", 1, {2, 3}, false},
        {"over a bottom object", 2, "red", 0, {0, 1}, true},
        {"not over one", 2, "red", 0, {0, 0}, false},
        {"goal kind without items", 5, "red", 0, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.level);
        // These two cases are told apart by name, because they change the running level and not
        // the removed bubble. The change has to follow the start, which creates the HUD and the
        // map.
        if (std::string(c.name) == "no goal armature") hud->goals.armName.clear();
        if (std::string(c.name) == "level completing") map->setIsCompleted(true);
        // Drops the sounds of the start and of earlier cases, so that only those of this removal
        // are counted.
        audio.clearCalls();
        hud->showRemoveBubble(removedBubble(map, c.key, c.piece, c.cell));
        EXPECT_EQ(hud->goals.progress.flown, c.flies ? 1 : 0);
        // Gems sound as they are saved.
        EXPECT_EQ(timesPlayed(effectsPlayed(), "sound/catsave.wav"), c.flies && c.level == 3);
        // The next start adds another game to the same scene, so this one has to go first.
        game->removeFromParent();
    }
}

// For bottom objects the landing only plays the sound; the number comes from a recount of the
// uncovered cells shortly after.
TEST_F(HudScenario, BottomObjectsFlyFromWhereTheyLieAndCountByTheRecount) {
    start(2);  // three objects: (0, 1) and (0, 3) covered, (1, 4) open
    // The level's own goal armature does not exist, so the item is given one that can fly.
    hud->goals.armName = "star";
    Bubble* cover = map->grid().bubbleAt(0, 1);
    ASSERT_NE(cover, nullptr);
    // The cover leaves the grid before it is handed over, as the recount goes by what still lies
    // over each object.
    map->takeOutOfGrid(cover);
    const Vec2 from = map->grid().downAt(0, 1)->position();
    hud->showRemoveBubble(cover);
    ASSERT_EQ(goalItems(hud).size(), 1u);
    engine::RefPtr<engine::Armature> item(goalItems(hud)[0]);
    EXPECT_EQ(item->position(), from);

    // "star" items wait a second before they fly.
    const float landing = 1.0f + flightTime(from, hud->getTargetPosition());
    runner.runSeconds(landing + 0.05);
    EXPECT_EQ(timesPlayed(effectsPlayed(), "sound/collect.wav"), 1);
    EXPECT_EQ(hud->getGainGoalNum(), 0);  // an arrival adds nothing here
    runner.runSeconds(0.1);
    // The two are (0, 1), just uncovered, and (1, 4), open from the start; (0, 3) is still
    // covered. The recount falls between 0.05 s and 0.15 s after the landing.
    EXPECT_EQ(hud->getGainGoalNum(), 2);
    runner.runFrames(15);
    EXPECT_EQ(item->parent(), nullptr);
}

TEST_F(HudScenario, StarAndDiamondItemsWaitBeforeTheyFly) {
    struct Case {
        const char* item;
        float wait;
    } cases[] = {{"star", 1.0f}, {"zuanshi", 0.3f}, {"red", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        start(2);
        hud->goals.armName = c.item;
        hud->showRemoveBubble(removedBubble(map, "red", 0, {0, 1}));
        ASSERT_EQ(goalItems(hud).size(), 1u);
        engine::Armature* item = goalItems(hud)[0];
        const Vec2 from = item->position();
        if (c.wait > 0) {
            // A "star" item is looked at after 0.95 s, still in place, and after 1.05 s, on its
            // way. "red" has no wait, so it skips the first look and must have moved within 0.1 s.
            runner.runSeconds(c.wait - 0.05);
            EXPECT_EQ(item->position(), from);
        }
        runner.runSeconds(0.1);
        EXPECT_NE(item->position(), from);
        game->removeFromParent();
    }
}

// A missing armature must not cost the player the goal: the item is logged, counted as flown and
// heard within the call itself, before a frame runs.
TEST_F(HudScenario, AGoalItemWithoutItsArmatureIsCollectedAtOnce) {
    start(2);  // its goal armature "star_goal" exists nowhere
    map->takeOutOfGrid(map->grid().bubbleAt(0, 1));
    engine::LogCapture log;
    hud->showRemoveBubble(removedBubble(map, "red", 0, {0, 1}));
    EXPECT_EQ(log.count("hud: goal item \"star_goal\" has no armature to fly"), 1);
    EXPECT_TRUE(goalItems(hud).empty());
    EXPECT_EQ(hud->goals.progress.flown, 1);
    EXPECT_EQ(timesPlayed(effectsPlayed(), "sound/collect.wav"), 1);
    // The number still comes from the recount, which needs this short run: (0, 1) and (1, 4) make
    // 2.
    runner.runSeconds(0.15);
    EXPECT_EQ(hud->getGainGoalNum(), 2);
}

TEST_F(HudScenario, AnEarnedStarGrowsAndFliesUpToItsPlace) {
    start(1);
    engine::Armature* star = hud->scoring.star[0].arm;
    ASSERT_NE(star, nullptr);
    // Stars are numbered from 1 here but stored from 0, so star 1 is `star[0]`. The position is
    // relative to the star's place in the score box, hence the negative x.
    const Vec2 from = hud->getStarPosition(1);
    ASSERT_LT(from.x, 0);
    EXPECT_EQ(star->position(), from);
    EXPECT_FALSE(star->isVisible());

    // The score is set directly, without a removal; the next frame finds the first star earned and
    // starts its flight.
    hud->scoring.score = 1000;
    runner.runFrame();
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(star->currentMovement(), "goalStar_add");
    EXPECT_EQ(hud->scoring.starsFlying, 1);
    EXPECT_EQ(timesPlayed(effectsPlayed(), "sound/starbegin.wav"), 1);
    // "to_fly" comes at the end of the entry.
    runner.runFrames(30);
    EXPECT_EQ(star->currentMovement(), "goalStar_fly");

    // A second to grow to twice its size, then the swing up.
    const float duration = from.length() / 1280 + 1.2f;
    // 31 frames have run since the score was set, one and then 30, so at 60 a second 1 - 31/60,
    // about 0.48 s, of the growth is left. The extra 0.05 s steps just past its end.
    runner.runSeconds(1.0 - 31 / 60.0 + 0.05);
    EXPECT_NEAR(star->scale(), 2, 0.05f);
    runner.runSeconds(duration / 2);
    // Halfway up, the star is halfway from size 2 back to 1, so about 1.5.
    EXPECT_LT(star->scale(), 1.6f);
    EXPECT_GT(star->scale(), 1.4f);
    runner.runSeconds(duration / 2 - 0.1);
    // By now 1.05 + duration - 0.1 s have passed, 0.05 s short of the landing at 1 + duration; the
    // next run ends 0.1 s after it.
    EXPECT_EQ(hud->scoring.starsFlying, 1);
    runner.runSeconds(0.15);
    EXPECT_EQ(hud->scoring.starsFlying, 0);
    EXPECT_NEAR(star->position().x, 0, 0.01f);
    EXPECT_NEAR(star->position().y, 3, 0.01f);
    // Back to its own size on the way: at twice its size it would cover the score box.
    EXPECT_NEAR(star->scale(), 1, 0.01f);
    EXPECT_EQ(star->currentMovement(), "goalStar_get");
    EXPECT_EQ(timesPlayed(effectsPlayed(), "sound/star_lighten.wav"), 1);
    // It stays on its place.
    runner.runSeconds(1);
    EXPECT_EQ(star->parent(), widget("main_star1_1"));
}

}  // namespace
}  // namespace game
