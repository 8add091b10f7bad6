/*
 * Checks the aiming guide without a scene: the creeping phase, the place of each dot, and where
 * bubbles, the top limit or the sides cut the path short. A GuideAim describes the shot, a
 * FreePointIndex gathered from fake bubbles answers what is in the way, and traceGuide turns both
 * into dots that are compared as strings of letters. guideDotPosition is first tested against
 * worked numbers and then serves as the reference for the traced dots. The last test compares an
 * index of the whole map with one gathered only in the path's height band.
 */
#include "game/core/aim_guide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "game/core/free_point_index.h"
#include "game/core/map_grid.h"
#include "tests/game/core/grid_fakes.h"

namespace game {
namespace {

// Midway between the mirrors at x 18 and 702, so the slants to the right and left bounce at the
// same dot.
const engine::Vec2 kSlot(360, 344);
// Unit directions: straight up, and 0.7 of the way to either side.
const engine::Vec2 kUp(0, 1);
// 0.7 squared plus 0.71414284 squared is 1, so 500 points along the line are 350 across: from x
// 360 to 710, which the mirror at 702 turns into 694.
const engine::Vec2 kRight(0.7f, 0.71414284f);
const engine::Vec2 kLeft(-0.7f, 0.71414284f);

// One letter per dot: 'o' placed and shown, '-' placed but hidden, '.' hidden where it was.
std::string pattern(const GuideDots& dots) {
    std::string letters;
    for (const GuideDot& dot : dots) {
        // A '?' would be a dot shown without having been placed; no expected string contains one,
        // so such a dot fails the comparison.
        letters += dot.placed ? (dot.visible ? 'o' : '-') : (dot.visible ? '?' : '.');
    }
    return letters;
}

// The index outlives the grid and the fakes it was gathered from, so gather must leave nothing in
// it that refers back to them.
FreePointIndex bubblesAt(const std::vector<engine::Vec2>& positions) {
    FakeBubbles fakes;
    MapGrid grid;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        grid.appendToList(fakes.bubble(i));
        fakes.describe(fakes.bubble(i), counted(positions[i]));
    }
    FreePointIndex index;
    index.gather(grid, fakes, 1280);
    return index;
}

TEST(GuidePhase, CreepsTwoPointsAFrameAndJumpsBackAfterFifty) {
    int phase = 0;
    std::vector<int> seen;
    // Each result is stored as the next input and recorded at once. Entry 24 is the 25th step, 25
    // times 2 or 50; the next is 0 rather than 52, so a cycle lasts 26 frames.
    for (int frame = 0; frame < 27; ++frame) seen.push_back(phase = nextGuidePhase(phase));
    EXPECT_EQ(seen.front(), 2);
    EXPECT_EQ(seen[24], 50);
    EXPECT_EQ(seen[25], 0);
    EXPECT_EQ(seen[26], 2);
}

TEST(GuideDotPosition, PhaseAlongTheLineThenOneMirrorEachSide) {
    struct Case {
        engine::Vec2 direction;
        int phase, dot;
        engine::Vec2 expected;
    };
    // A dot lies its phase plus 50 points per dot number along the line: phase 50 and dot 3 give
    // 200, so 344 becomes 544. On the left slant 500 points lead to x 10, and the mirror at 18
    // returns 26.
    const Case cases[] = {
        {kUp, 0, 0, {360, 344}},
        {kUp, 14, 0, {360, 358}},
        {kUp, 50, 3, {360, 544}},
        // 490 points along: straight-line x 703, one point past the right mirror.
        {kRight, 40, 9, {701, 344 + 0.71414284f * 490}},
        {kRight, 0, 10, {694, 344 + 0.71414284f * 500}},
        // Straight-line x 10, eight points short of the left mirror.
        {kLeft, 0, 10, {26, 344 + 0.71414284f * 500}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 p = guideDotPosition(kSlot, kSlot + c.direction * 100, c.phase, c.dot);
        EXPECT_NEAR(p.x, c.expected.x, 0.01) << "dot " << c.dot << " phase " << c.phase;
        EXPECT_NEAR(p.y, c.expected.y, 0.01) << "dot " << c.dot << " phase " << c.phase;
    }
}

TEST(TraceGuide, WhereThePathEnds) {
    const float y10 = 344 + 0.71414284f * 500;  // height of dot 10's test point on the slants
    struct Case {
        const char* what;
        engine::Vec2 direction;
        // At 5000 the limit plays no part, since even dot 20 straight up is tested at 1344. The
        // panel case sets 704: dot 7 at 694 is still below it, dot 8 at 744 is not.
        float topLimit;
        bool fireball;
        std::vector<engine::Vec2> bubbles;
        engine::Vec2 slot;
        const char* expected;
    };
    // A bubble costs one dot more than the top or a side: when dot 5 is blocked, dot 4 is placed
    // but hidden. In the mirror case the bubble is about 48 points from the mirrored point (694,
    // y10) but 63 from (710, y10), so only a test at the mirrored point finds it.
    const Case cases[] = {
        {"open field: 19 dots shown, the last two placed only",
         kUp,
         5000,
         false,
         {},
         kSlot,
         "ooooooooooooooooooo--"},
        {"top panel above dot 7",
         kUp,
         344 + 50 * 7 + 10,
         false,
         {},
         kSlot,
         "oooooooo............."},
        {"bubble in the way of dot 5: dots 0 to 3 stay",
         kUp,
         5000,
         false,
         {{360, 640}},
         kSlot,
         "oooo-................"},
        {"bounce right at dot 10, out of the field at dot 11",
         kRight,
         5000,
         false,
         {},
         kSlot,
         "ooooooooooo.........."},
        {"a fireball loses the dot before the exit",
         kRight,
         5000,
         true,
         {},
         kSlot,
         "oooooooooo-.........."},
        {"bounce left at dot 10, out at dot 11",
         kLeft,
         5000,
         false,
         {},
         kSlot,
         "ooooooooooo.........."},
        // Free at dot 10's straight-line point (710, y10) but not at its mirror image (694, y10).
        {"bubbles are tested at the mirrored point",
         kRight,
         5000,
         false,
         {{650, y10 + 20}},
         kSlot,
         "ooooooooo-..........."},
        {"a bubble on the slot: no dot at all",
         kUp,
         5000,
         false,
         {{360, 344}},
         kSlot,
         "....................."},
        {"a fireball starting outside the field: no dot at all",
         kUp,
         5000,
         true,
         {},
         {730, 344},
         "....................."},
    };
    for (const Case& c : cases) {
        GuideAim aim;
        aim.ballPoint = c.slot;
        aim.cuePoint = c.slot + c.direction * 100;
        aim.topLimit = c.topLimit;
        aim.fireball = c.fireball;
        aim.phase = 8;
        const FreePointIndex index = bubblesAt(c.bubbles);
        const GuideDots dots = traceGuide(aim, index);
        EXPECT_EQ(pattern(dots), c.expected) << c.what;
        for (int i = 0; i < kGuideDotCount; ++i) {
            // A dot that was not placed has no position to compare; hidden dots that were placed
            // are checked like shown ones.
            if (!dots[i].placed) continue;
            const engine::Vec2 drawn = guideDotPosition(aim.ballPoint, aim.cuePoint, aim.phase, i);
            EXPECT_EQ(dots[i].position, drawn) << c.what << ", dot " << i;
        }
    }
}

TEST(TraceGuide, GatheringOnlyAlongThePathChangesNoAnswer) {
    // A tall map scrolled down to height 600 over the launcher, aimed every which way.
    FakeBubbles fakes;
    MapGrid grid;
    // The same 9000 is taken off the described centres below, so the grid's rows and the bubbles'
    // heights agree.
    grid.setOffsetY(9000);
    // A fixed seed repeats the same map and the same aims on each run, so a failing aim number can
    // be looked up again.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> jitter(-6, 6);
    std::size_t n = 0;
    // Only every third row and column is filled, which leaves gaps for some paths to get through
    // while others are stopped.
    for (int row = 0; row <= 170; row += 3) {
        for (int col = row % 2; col < columnsInRow(row); col += 3, ++n) {
            const engine::Vec2 centre = grid.cellCentre(row, col, 1280);
            grid.appendToList(fakes.bubble(n));
            fakes.describe(fakes.bubble(n),
                           counted({centre.x + jitter(random), centre.y - 9000 + jitter(random)},
                                   {row, col}, n % 5 == 0));
        }
    }
    FreePointIndex everything;
    everything.gather(grid, fakes, 1280);
    std::uniform_real_distribution<float> xs(-100, 820), ys(-400, 1400), tops(300, 1300);
    for (int i = 0; i < 500; ++i) {
        GuideAim aim;
        // Starts between x 130 and 590 and between y -200 and 700; the cue point may lie on any
        // side of it, so downward and sideways aims occur too.
        aim.ballPoint = {xs(random) * 0.5f + 180, ys(random) * 0.5f};
        aim.cuePoint = {xs(random), ys(random)};
        aim.topLimit = tops(random);
        aim.fireball = i % 3 == 0;
        // Runs through the even values 0 to 50, the ones nextGuidePhase yields.
        aim.phase = (i * 2) % 52;
        const HeightBand band = guideTestBand(aim);
        FreePointIndex nearPath;
        // The band must reach every bubble that could touch a test point; one left out would make
        // this trace run further than the full one.
        nearPath.gather(grid, fakes, 1280, band.low, band.high);
        ASSERT_EQ(pattern(traceGuide(aim, nearPath)), pattern(traceGuide(aim, everything)))
            << "aim " << i;
    }
}

}  // namespace
}  // namespace game
