#include "game/core/free_point_index.h"

#include <gtest/gtest.h>

#include <random>

#include "game/core/map_grid.h"
#include "tests/game/core/grid_fakes.h"

namespace game {
namespace {

constexpr float kHeight = 1280;

TEST(FreePoint, BlockedJustInsideClearanceFreeFromItOn) {
    FakeBubbles fakes;
    MapGrid grid;
    grid.appendToList(fakes.bubble(0));
    fakes.describe(fakes.bubble(0), counted({100, 500.5f}));
    FreePointIndex index;
    index.gather(grid, fakes, kHeight);
    struct Case {
        int x, y;
        bool free;
    };
    const Case cases[] = {
        {100, 500, false}, {100, 551, false},  // 50.5 above
        {100, 552, true},  {100, 449, true},   // exactly 51.5 above and below
        {152, 500, true},  {48, 501, true},   {148, 501, false},
        {53, 500, false},  {136, 537, false}, {137, 537, true},  // 51.27 and 51.97 on the diagonal
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index.isFree(c.x, c.y), c.free) << "(" << c.x << ", " << c.y << ")";
    }
}

TEST(FreePoint, BubblesSitAtTheirNodePlusTheScroll) {
    FakeBubbles fakes;
    MapGrid grid;
    grid.setOffsetY(200);
    grid.appendToList(fakes.bubble(0));
    fakes.describe(fakes.bubble(0), counted({100, 300}));
    EXPECT_FALSE(GetRowColIsNullByPos(grid, fakes, kHeight, 100, 500));
    EXPECT_TRUE(GetRowColIsNullByPos(grid, fakes, kHeight, 100, 300));
}

TEST(FreePoint, OnlyCountedBubblesOfTheListBlock) {
    FakeBubbles fakes;
    MapGrid grid;
    ObstacleView airOrUnjointed = counted({100, 500});
    airOrUnjointed.counted = false;
    grid.appendToList(fakes.bubble(0));
    fakes.describe(fakes.bubble(0), airOrUnjointed);
    // In a cell but not in the list: the test walks the list only.
    grid.setBubbleAt(0, 0, fakes.bubble(1));
    fakes.describe(fakes.bubble(1), counted({300, 500}));
    EXPECT_TRUE(GetRowColIsNullByPos(grid, fakes, kHeight, 100, 500));
    EXPECT_TRUE(GetRowColIsNullByPos(grid, fakes, kHeight, 300, 500));
}

TEST(FreePoint, ASpreadingBubbleAlsoBlocksItsNeighbourCellsEmptyOrNot) {
    FakeBubbles fakes;
    MapGrid grid;
    grid.setOffsetY(-40);
    const RowCol cell(4, 4);
    const engine::Vec2 node = grid.cellCentre(4, 4, kHeight) - engine::Vec2(0, grid.offsetY());
    grid.placeBubble(cell, fakes.bubble(0));
    // (4, 5) holds a bubble that does not count; the other neighbours are empty.
    grid.placeBubble({4, 5}, fakes.bubble(1));

    std::vector<RowCol> around;
    GetAround(cell.row, cell.col, around);
    ASSERT_EQ(around.size(), 6u);
    for (bool spreads : {false, true}) {
        fakes.describe(fakes.bubble(0), counted(node, cell, spreads));
        FreePointIndex index;
        index.gather(grid, fakes, kHeight);
        for (RowCol neighbour : around) {
            const engine::Vec2 c = grid.cellCentre(neighbour.row, neighbour.col, kHeight);
            EXPECT_EQ(index.isFree(static_cast<int>(c.x), static_cast<int>(c.y)), !spreads)
                << "neighbour (" << neighbour.row << ", " << neighbour.col << ")";
        }
    }
    // A spreading bubble out of the grid has no neighbour cells: only its own disc counts.
    fakes.describe(fakes.bubble(0), counted(node, kNotInGrid, true));
    FreePointIndex index;
    index.gather(grid, fakes, kHeight);
    EXPECT_EQ(index.centreCount(), 1u);
}

TEST(FreePoint, AgreesWithWalkingTheListForEveryPoint) {
    // The index measures only the centres near the point's height; it must answer exactly what
    // measuring every bubble answers, right up to the 51.5-point edge.
    FakeBubbles fakes;
    std::mt19937 random(77);
    std::uniform_real_distribution<float> xs(-20, 740), ys(-200, 1500);
    std::uniform_int_distribution<int> rows(0, kGridRows - 1), cols(0, kGridColumns - 1);
    std::bernoulli_distribution rare(0.15), mostly(0.9);
    MapGrid grid;
    grid.setOffsetY(-310.5f);
    for (int i = 0; i < 150; ++i) {
        grid.appendToList(fakes.bubble(i));
        ObstacleView view;
        view.counted = mostly(random);
        view.spreads = rare(random);
        view.nodePosition = {xs(random), ys(random)};
        view.cell = {rows(random), cols(random)};  // some of them not cells at all
        fakes.describe(fakes.bubble(i), view);
    }
    FreePointIndex index;
    index.gather(grid, fakes, kHeight);
    // Told that every point lies between heights 200 and 700, it may leave the rest out.
    FreePointIndex band;
    band.gather(grid, fakes, kHeight, 200, 700);
    EXPECT_LT(band.centreCount(), index.centreCount());

    auto walkTheList = [&](int x, int y) {
        const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
        for (const Bubble* bubble : grid.bubbleList()) {
            const ObstacleView view = fakes.describeObstacle(bubble);
            if (!view.counted) continue;
            const engine::Vec2 at = view.nodePosition + engine::Vec2(0, grid.offsetY());
            if (at.distance(point) < FreePointIndex::kClearance) return false;
            if (!view.spreads) continue;
            std::vector<RowCol> around;
            GetAround(view.cell.row, view.cell.col, around);
            for (RowCol cell : around) {
                if (grid.cellCentre(cell.row, cell.col, kHeight).distance(point) <
                    FreePointIndex::kClearance) {
                    return false;
                }
            }
        }
        return true;
    };
    int blocked = 0;
    for (int i = 0; i < 4000; ++i) {
        const int x = static_cast<int>(xs(random)), y = static_cast<int>(ys(random)) - 300;
        const bool free = walkTheList(x, y);
        ASSERT_EQ(index.isFree(x, y), free) << "(" << x << ", " << y << ")";
        if (y >= 200 && y <= 700) {
            ASSERT_EQ(band.isFree(x, y), free) << "(" << x << ", " << y << ")";
        }
        blocked += free ? 0 : 1;
    }
    // Both answers must have come up, or the comparison proved little.
    EXPECT_GT(blocked, 100);
    EXPECT_LT(blocked, 3900);
}

}  // namespace
}  // namespace game
