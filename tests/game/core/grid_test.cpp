/*
 * Checks the arithmetic of the bubble grid: where a cell's centre lies, which row and column pairs
 * are cells, which cells touch each other, and where the bubbles around the launcher sit. The
 * functions are called with plain numbers and need no scene or physics world. Most tests walk a
 * table of cases with expected values written out by hand, and name the failing cell in the
 * message.
 */
#include "game/core/grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/core/grid_print.h"

namespace game {
namespace {

struct CentreCase {
    int row, col;
    float windowHeight, offsetY;
    double x, y;  // the exact values, before they are kept as floats
};

// Columns are 65 points apart and odd rows start 32.5 further right, so (0, 10) is at 35 + 650 =
// 685 and (1, 0) at 67.5. Each row lies 56.274 points below the one before, counted down from the
// window height, and the offset is added last.
TEST(CellCentre, CornersAndOddRowsUseThePackingFactor) {
    // Rows 198 and 199 would sit some 34 points higher with the exact sqrt(3)/2.
    const CentreCase cases[] = {
        {0, 0, 1280, 0, 35, 1280 - 32.5},
        {0, 10, 1280, 0, 685, 1280 - 32.5},
        {1, 0, 1280, 0, 67.5, 1280 - 88.77438956700238},
        {1, 9, 1280, 0, 652.5, 1280 - 88.77438956700238},
        {198, 10, 1280, 0, 685, 1280 - 11174.829134266472},
        {199, 0, 1280, 0, 67.5, 1280 - 11231.103523833473},
        {199, 9, 1560, 0, 652.5, 1560 - 11231.103523833473},
        {1, 0, 1560, 250.5f, 67.5, 1560 - 88.77438956700238 + 250.5},
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.row << ", " << c.col << ") H "
                                        << c.windowHeight << " offset " << c.offsetY);
        const engine::Vec2 centre = cellCentre(c.row, c.col, c.windowHeight, c.offsetY);
        // Compared exactly: the expected double is rounded to float once, so error building up
        // over 199 rows would show.
        EXPECT_EQ(centre.x, static_cast<float>(c.x));
        EXPECT_EQ(centre.y, static_cast<float>(c.y));
    }
}

TEST(CellCentre, OffsetMovesOnlyY) {
    for (int row : {0, 1, 57, 199}) {
        for (int col : {0, columnsInRow(row) - 1}) {
            const engine::Vec2 still = cellCentre(row, col, 1280, 0);
            const engine::Vec2 moved = cellCentre(row, col, 1280, -640);
            EXPECT_EQ(moved.x, still.x);
            // Adding the offset at a different point of the sum may round differently, so y gets a
            // small tolerance while x must match exactly.
            EXPECT_FLOAT_EQ(moved.y, still.y - 640);
        }
    }
}

TEST(IsValidPos, RowsColumnsAndTheShortOddRows) {
    struct Case {
        int row, col;
        bool valid;
    };
    // Even rows have columns 0 to 10 and odd rows 0 to 9, so (2, 10) is a cell and (1, 10) is not.
    // (-2, 10) has a column that suits an even row and must fail on its row alone.
    const Case cases[] = {
        {0, 0, true},   {0, 10, true},    {1, 9, true},    {1, 10, false}, {198, 10, true},
        {199, 9, true}, {199, 10, false}, {200, 0, false}, {-1, 0, false}, {0, -1, false},
        {0, 11, false}, {-1, -1, false},  {-2, 10, false}, {2, 10, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidPos(c.row, c.col), c.valid) << "(" << c.row << ", " << c.col << ")";
    }
}

TEST(GetAround, NeighboursInTheFixedOrderAtEdgesAndBothRowKinds) {
    struct Case {
        RowCol cell;
        std::vector<RowCol> around;
    };
    // The order is left, right, then the same column in the rows before and after, then the second
    // column in those rows: one less for even rows, one more for odd. Places outside the grid are
    // dropped without a gap, so (0, 0) keeps only (0, 1) and (1, 0).
    const Case cases[] = {
        {{0, 0}, {{0, 1}, {1, 0}}},
        {{0, 10}, {{0, 9}, {1, 9}}},
        {{1, 9}, {{1, 8}, {0, 9}, {2, 9}, {0, 10}, {2, 10}}},
        {{1, 0}, {{1, 1}, {0, 0}, {2, 0}, {0, 1}, {2, 1}}},
        {{2, 5}, {{2, 4}, {2, 6}, {1, 5}, {3, 5}, {1, 4}, {3, 4}}},
        {{3, 5}, {{3, 4}, {3, 6}, {2, 5}, {4, 5}, {2, 6}, {4, 6}}},
        {{2, 0}, {{2, 1}, {1, 0}, {3, 0}}},
        {{198, 10}, {{198, 9}, {197, 9}, {199, 9}}},
        {{199, 0}, {{199, 1}, {198, 0}, {198, 1}}},
        // Not cells, so no neighbours, though (0, 10) and (2, 10) are real cells.
        {{1, 10}, {}},
        {{-1, 0}, {}},
        {{200, 0}, {}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, because GetAround adds to the list and does not clear it.
        std::vector<RowCol> around;
        GetAround(c.cell.row, c.cell.col, around);
        EXPECT_EQ(around, c.around) << "(" << c.cell.row << ", " << c.cell.col << ")";
    }
}

TEST(GetAround, AppendsToWhatTheListAlreadyHolds) {
    std::vector<RowCol> around = {{7, 7}};
    GetAround(0, 0, around);
    EXPECT_EQ(around, (std::vector<RowCol>{{7, 7}, {0, 1}, {1, 0}}));
}

TEST(ReadySlotPosition, SlotsAroundTheLauncher) {
    const engine::Vec2 launcher(360, 300);
    EXPECT_EQ(readySlotPosition(ReadySlot::Firing, launcher, 120), engine::Vec2(360, 344));
    EXPECT_EQ(readySlotPosition(ReadySlot::Waiting, launcher, 120), engine::Vec2(389, 258));
    EXPECT_EQ(readySlotPosition(ReadySlot::ShotsLeft, launcher, 120), engine::Vec2(332, 270));
    // Slot numbers without a place of their own give a default Vec2, whatever the launcher's
    // position.
    for (int other : {0, 3, -1, 11})
        EXPECT_EQ(readySlotPosition(static_cast<ReadySlot>(other), launcher, 120), engine::Vec2());
}

}  // namespace
}  // namespace game
