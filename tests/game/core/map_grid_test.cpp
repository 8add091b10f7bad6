/*
 * Pins down what the bubble grid promises its callers: which cells exist, how cells and the
 * placement list change together, what the change journals report, and how points map to cells and
 * back. The grid under test is real, while the bubbles are bare addresses, so these tests can
 * watch storage and occupancy but no bubble behaviour. Expected answers for the nearest-cell
 * look-up come from hand-worked points first and then from a plain scan over many generated grids.
 * Cell centres and look-ups share the same field height and scroll offset, and a test must pass
 * matching values to both for a round trip to hold.
 */
#include "game/core/map_grid.h"

#include <gtest/gtest.h>

#include "game/core/grid_scan.h"

#include <random>
#include <vector>

#include "tests/game/core/grid_fakes.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// The result is an address to compare and store, never to dereference: no BubbleDown lives there.
// It shares storage with fakes.bubble(i), so a test uses different indices where the two must be
// told apart.
BubbleDown* fakeDown(FakeBubbles& fakes, std::size_t i) {
    return reinterpret_cast<BubbleDown*>(fakes.bubble(i));
}

TEST(MapGridStore, CellsHoldWhatWasStoredAndRefuseCellsOutsideTheGrid) {
    FakeBubbles fakes;
    MapGrid grid;
    EXPECT_TRUE(grid.setBubbleAt(0, 10, fakes.bubble(1)));
    // Row 199 is odd, so its last cell is column 9, whereas row 0 ends at column 10.
    EXPECT_TRUE(grid.setBubbleAt(199, 9, fakes.bubble(2)));
    EXPECT_TRUE(grid.setDownAt(1, 9, fakeDown(fakes, 3)));
    EXPECT_EQ(grid.bubbleAt(0, 10), fakes.bubble(1));
    EXPECT_EQ(grid.bubbleAt(RowCol(199, 9)), fakes.bubble(2));
    // The two stores are separate: filling (1, 9) with a BubbleDown leaves its bubble slot empty,
    // and the reverse holds for (0, 10).
    EXPECT_EQ(grid.bubbleAt(1, 9), nullptr);
    EXPECT_EQ(grid.downAt(1, 9), fakeDown(fakes, 3));
    EXPECT_EQ(grid.downAt(0, 10), nullptr);

    // The 11th slot of an odd row is no cell; nor are row 200 and negative indices.
    engine::LogCapture log;
    for (RowCol outside : {RowCol(1, 10), RowCol(200, 0), RowCol(-1, 0), RowCol(0, 11)}) {
        EXPECT_FALSE(grid.setBubbleAt(outside.row, outside.col, fakes.bubble(4)));
        EXPECT_FALSE(grid.setDownAt(outside.row, outside.col, fakeDown(fakes, 4)));
        EXPECT_EQ(grid.bubbleAt(outside), nullptr);
        EXPECT_EQ(grid.downAt(outside.row, outside.col), nullptr);
    }
    // Four outside cells times two refused writes give eight lines, so the reads of the same cells
    // must answer null without logging.
    EXPECT_EQ(log.count("grid: no cell"), 8);
    // Refusing (1, 10) must not have spilled into its neighbour in memory, (2, 0).
    EXPECT_EQ(grid.bubbleAt(2, 0), nullptr);

    grid.clearCell(0, 10);
    EXPECT_EQ(grid.bubbleAt(0, 10), nullptr);
}

TEST(MapGridStore, PlacingKeepsPlacementOrderAndTakingOutUndoesIt) {
    FakeBubbles fakes;
    MapGrid grid;
    EXPECT_TRUE(grid.placeBubble({3, 4}, fakes.bubble(0)));
    EXPECT_TRUE(grid.placeBubble({0, 0}, fakes.bubble(1)));
    EXPECT_TRUE(grid.placeBubble({1, 9}, fakes.bubble(2)));
    EXPECT_EQ(grid.bubbleList(),
              (std::vector<Bubble*>{fakes.bubble(0), fakes.bubble(1), fakes.bubble(2)}));

    // A taken cell or a cell outside the grid changes nothing but the log.
    engine::LogCapture log;
    EXPECT_FALSE(grid.placeBubble({3, 4}, fakes.bubble(5)));
    EXPECT_FALSE(grid.placeBubble(kNotInGrid, fakes.bubble(5)));
    EXPECT_EQ(grid.bubbleAt(3, 4), fakes.bubble(0));
    EXPECT_FALSE(grid.isInList(fakes.bubble(5)));
    EXPECT_EQ(log.count("grid: cell (3, 4) is taken"), 1);
    EXPECT_EQ(log.count("grid: cannot place a bubble at (-1, -1)"), 1);

    grid.takeOutBubble({0, 0}, fakes.bubble(1));
    EXPECT_EQ(grid.bubbleAt(0, 0), nullptr);
    EXPECT_EQ(grid.bubbleList(), (std::vector<Bubble*>{fakes.bubble(0), fakes.bubble(2)}));

    // A cell holding another bubble keeps it; the bubble still leaves the list.
    grid.takeOutBubble({3, 4}, fakes.bubble(2));
    // The cell is cleared only if it holds the very bubble being taken out. Bubble 2 really sits
    // in (1, 9), so naming (3, 4) drops it from the list while (1, 9) still points to it; a caller
    // must pass the bubble's own cell to keep both in step.
    EXPECT_EQ(grid.bubbleAt(3, 4), fakes.bubble(0));
    EXPECT_EQ(grid.bubbleAt(1, 9), fakes.bubble(2));
    EXPECT_EQ(grid.bubbleList(), (std::vector<Bubble*>{fakes.bubble(0)}));
}

// The list accepts duplicates and keeps its order: 0, 1, 0 becomes 1, 0 after one erase. Erasing
// an absent bubble returns false.
TEST(MapGridStore, ListErasesTheFirstEntryOnly) {
    FakeBubbles fakes;
    MapGrid grid;
    grid.appendToList(fakes.bubble(0));
    grid.appendToList(fakes.bubble(1));
    grid.appendToList(fakes.bubble(0));
    EXPECT_TRUE(grid.eraseFromList(fakes.bubble(0)));
    EXPECT_EQ(grid.bubbleList(), (std::vector<Bubble*>{fakes.bubble(1), fakes.bubble(0)}));
    EXPECT_FALSE(grid.eraseFromList(fakes.bubble(7)));
}

TEST(MapGridStore, ClearEmptiesEverythingButTheScroll) {
    FakeBubbles fakes;
    MapGrid grid;
    grid.setOffsetY(-120);
    grid.placeBubble({5, 5}, fakes.bubble(0));
    grid.setDownAt(5, 5, fakeDown(fakes, 1));
    grid.clear();
    EXPECT_EQ(grid.bubbleAt(5, 5), nullptr);
    EXPECT_EQ(grid.downAt(5, 5), nullptr);
    EXPECT_TRUE(grid.bubbleList().empty());
    EXPECT_TRUE(grid.rowIsEmpty(5));
    const engine::Vec2 centre = grid.cellCentre(5, 5, 1280);
    // The look-up must offer the cell again, so clearing has to reset whatever occupancy the
    // search relies on as well as the stored pointers.
    EXPECT_EQ(grid.nearestEmptyCell(static_cast<int>(centre.x), static_cast<int>(centre.y), 1280),
              RowCol(5, 5));
    EXPECT_EQ(grid.offsetY(), -120);
}

// A reader gets a list of cells plus a flag telling it to disregard the list and look at the whole
// grid. Taking the changes empties that journal and lowers its flag, without touching the other
// journal.
TEST(MapGridStore, EachJournalListsAChangedCellOnceToItsOwnReader) {
    FakeBubbles fakes;
    MapGrid grid;
    bool all = false;
    // A new grid is to be seen whole.
    grid.takeLookChanges(all);
    EXPECT_TRUE(all);
    grid.setBubbleAt(3, 4, fakes.bubble(1));
    // Filled and emptied again, the cell ends as it began but is still reported, and only once.
    grid.setBubbleAt(3, 4, nullptr);
    grid.noteLookChanged({5, 2});
    grid.noteHoldChanged({7, 1});
    grid.noteLookChanged({1, 10});  // no cell: an odd row's 11th slot
    EXPECT_EQ(grid.takeLookChanges(all), (std::vector<RowCol>{{3, 4}, {5, 2}}));
    EXPECT_FALSE(all);
    EXPECT_TRUE(grid.takeLookChanges(all).empty());
    // The fall check's journal keeps its own list, holds and not looks.
    EXPECT_EQ(grid.takeChangedCells(all), (std::vector<RowCol>{{3, 4}, {7, 1}}));
    // The flag is still up from construction because this journal had not been read until now; the
    // earlier look reads did not lower it.
    EXPECT_TRUE(all);
    EXPECT_TRUE(grid.takeChangedCells(all).empty());
    EXPECT_FALSE(all);

    grid.setBubbleAt(0, 0, fakes.bubble(2));
    grid.clear();
    // After a clear, the pending (0, 0) is dropped and the flag raised, so an empty list alone
    // does not mean that nothing changed.
    EXPECT_TRUE(grid.takeLookChanges(all).empty());
    EXPECT_TRUE(all);
    EXPECT_TRUE(grid.takeChangedCells(all).empty());
    EXPECT_TRUE(all);
}

TEST(MapGridStore, FirstEmptyRowFindsTheBottomOfTheHangingBubbles) {
    FakeBubbles fakes;
    MapGrid grid;
    EXPECT_EQ(grid.firstEmptyRow(), 0);
    grid.setBubbleAt(0, 3, fakes.bubble(0));
    grid.setBubbleAt(1, 9, fakes.bubble(1));
    grid.setBubbleAt(2, 0, fakes.bubble(2));
    grid.setBubbleAt(4, 0, fakes.bubble(3));
    // Row 3 is the first gap, even though row 4 below it holds a bubble.
    EXPECT_EQ(grid.firstEmptyRow(), 3);
    grid.clearCell(1, 9);
    EXPECT_EQ(grid.firstEmptyRow(), 1);
    for (int row = 0; row < kGridRows; ++row) grid.setBubbleAt(row, 0, fakes.bubble(4));
    // Zero is also the answer for an empty grid, so a caller cannot tell full from empty by this
    // value alone.
    EXPECT_EQ(grid.firstEmptyRow(), 0);  // every row holds one
}

TEST(MapGridPosition, GetPosByRowAndColFollowsTheWindowAndTheScroll) {
    MapGrid grid;
    const float height = MapGrid::fieldHeight();
    EXPECT_EQ(grid.getPosByRowAndCol(0, 0), engine::Vec2(35, height - 32.5f));
    grid.setOffsetY(100);
    EXPECT_EQ(grid.getPosByRowAndCol(1, 0), cellCentre(1, 0, height, 100));
}

// Fills every cell except the given ones.
void fillAllBut(MapGrid& grid, FakeBubbles& fakes, const std::vector<RowCol>& empty) {
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            grid.setBubbleAt(row, col, fakes.bubble(0));
        }
    }
    for (RowCol cell : empty) grid.clearCell(cell.row, cell.col);
}

TEST(MapGridNearest, RoundTripsFromEveryCornerAndOddRowOfAnEmptyGrid) {
    MapGrid grid;
    for (float offset : {0.0f, 3000.25f, -77.5f}) {
        grid.setOffsetY(offset);
        for (RowCol cell : {RowCol(0, 0), RowCol(0, 10), RowCol(1, 0), RowCol(1, 9), RowCol(99, 4),
                            RowCol(198, 0), RowCol(198, 10), RowCol(199, 0), RowCol(199, 9)}) {
            const engine::Vec2 centre = grid.cellCentre(cell.row, cell.col, 1280);
            // Cutting the centre to whole points moves it by less than one point on either axis,
            // far too little to reach a neighbour 65 points away.
            EXPECT_EQ(
                grid.nearestEmptyCell(static_cast<int>(centre.x), static_cast<int>(centre.y), 1280),
                cell)
                << "offset " << offset;
        }
    }
}

TEST(MapGridNearest, EqualDistancesGoToTheCellLaterInRowMajorOrder) {
    FakeBubbles fakes;
    MapGrid grid;
    // (4, 3) and (4, 5) are 65 points either side of the point; (4, 4) between them is taken.
    fillAllBut(grid, fakes, {{4, 5}, {4, 3}});
    // The cells were freed in the order (4, 5), (4, 3), so the winner follows from grid position
    // and not from which cell came free last.
    EXPECT_EQ(grid.nearestEmptyCell(295, 900, 1280), RowCol(4, 5));
}

TEST(MapGridNearest, NeverAnswersAnOccupiedCellHoweverClose) {
    FakeBubbles fakes;
    MapGrid grid;
    grid.setBubbleAt(6, 5, fakes.bubble(0));
    const engine::Vec2 centre = grid.cellCentre(6, 5, 1280);  // (360, 909.85...)
    // Of the six neighbours the two below are nearest, 32.5 points either side: the later wins.
    EXPECT_EQ(grid.nearestEmptyCell(static_cast<int>(centre.x), static_cast<int>(centre.y), 1280),
              RowCol(7, 5));
}

TEST(MapGridNearest, AFullGridHasNoCellToOffer) {
    // Answering (0, 0) here would put a second bubble in a taken cell.
    FakeBubbles fakes;
    MapGrid grid;
    fillAllBut(grid, fakes, {});
    EXPECT_EQ(grid.nearestEmptyCell(35, 1247, 1280), kNotInGrid);
    EXPECT_EQ(grid.GetRowColByPos(360, 640), kNotInGrid);
    fillAllBut(grid, fakes, {{199, 9}});
    // The point is at the centre of (0, 0), yet the only free cell is in the last row: the search
    // has no distance limit.
    EXPECT_EQ(grid.nearestEmptyCell(35, 1247, 1280), RowCol(199, 9));
}

TEST(MapGridNearest, AgreesWithTheCellByCellScan) {
    // The look-up visits only the rows that can matter; it must still answer exactly what a
    // scan of all 2100 cells answers, ties included.
    FakeBubbles fakes;
    // The fixed seed repeats the same grids and points from run to run, so a failure can be
    // reproduced.
    std::mt19937 random(20240611);
    // The ranges reach past the columns, whose centres run from x 35 to 685, so points beside the
    // field are compared too.
    std::uniform_int_distribution<int> xs(-300, 1020);
    std::uniform_int_distribution<int> ys(-13000, 3000);
    for (double fill : {0.0, 0.5, 0.97}) {
        for (float offset : {0.0f, 5000.5f, -260.75f}) {
            for (float height : {1280.0f, 1561.0f}) {
                MapGrid grid;
                grid.setOffsetY(offset);
                std::bernoulli_distribution taken(fill);
                for (int row = 0; row < kGridRows; ++row) {
                    for (int col = 0; col < columnsInRow(row); ++col) {
                        if (taken(random)) grid.setBubbleAt(row, col, fakes.bubble(0));
                    }
                }
                for (int i = 0; i < 200; ++i) {
                    const int x = xs(random), y = ys(random);
                    ASSERT_EQ(grid.nearestEmptyCell(x, y, height), scanAllCells(grid, x, y, height))
                        << "point (" << x << ", " << y << ") fill " << fill << " offset " << offset
                        << " height " << height;
                }
                // Points on cell centres and on the midpoints between neighbours, where ties live.
                for (int row = 0; row < kGridRows; row += 13) {
                    for (int col = 0; col + 1 < columnsInRow(row); ++col) {
                        const engine::Vec2 a = grid.cellCentre(row, col, height);
                        const engine::Vec2 b = grid.cellCentre(row, col + 1, height);
                        for (engine::Vec2 p : {a, (a + b) * 0.5f}) {
                            // Whole-point coordinates decide which ties survive. In row 13 the
                            // first midpoint is (67.5 + 132.5) / 2 = 100, an exact tie in x; in
                            // row 0 it is 67.5, cut to 67, which leans to the left cell.
                            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
                            ASSERT_EQ(grid.nearestEmptyCell(x, y, height),
                                      scanAllCells(grid, x, y, height))
                                << "point (" << x << ", " << y << ")";
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace game
