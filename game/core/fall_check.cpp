/*
 * Refreshes a per-cell copy of which bubbles hold on, marks the cells that reach row 0 without
 * going down, then flood fills from the changed cells to split the bubbles met there into hanging
 * and falling. The order matters: the marks are built from the refreshed copy, and the fills read
 * both. Verdicts live for a single check and are reset through the list of judged cells, while the
 * copy, the marks and the carried cells last from one check to the next.
 */
#include "game/core/fall_check.h"

#include <algorithm>

#include "game/core/bubble.h"
#include "game/core/map_grid.h"

namespace game {

namespace {

// An empty cell gives false too, so a caller that must tell a leaving bubble from no bubble tests
// the pointer as well.
bool holding(const Bubble* bubble) {
    return bubble && !bubble->getIsWaitRemove() && !bubble->getIsRemoving();
}

bool rowMajor(RowCol a, RowCol b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
}

}  // namespace

FallCheck::FallCheck()
    : verdicts_(kGridCells, Verdict::Unknown), holds_(kGridCells, false), up_(kGridCells, false) {}

std::vector<RowCol> FallCheck::run(MapGrid& grid) {
    bool everyCell = false;
    std::vector<RowCol> seeds = grid.takeChangedCells(everyCell);
    int topChange = kGridRows;
    if (everyCell || !seenWhole_) {
        // A new grid, or a first check: nothing is known of it.
        seenWhole_ = true;
        for (int row = 0; row < kGridRows; ++row) {
            for (int col = 0; col < columnsInRow(row); ++col)
                holds_[index({row, col})] = holding(grid.bubbleAt(row, col));
        }
        topChange = 0;
    }
    // Rows above the topmost change keep their marks, because a mark depends only on its own row
    // and the row above.
    for (RowCol seed : seeds) {
        holds_[index(seed)] = holding(grid.bubbleAt(seed));
        topChange = std::min(topChange, seed.row);
    }
    markUp(topChange);
    seeds.insert(seeds.end(), carried_.begin(), carried_.end());
    bool rowZeroHolds = false;
    for (int col = 0; col < columnsInRow(0); ++col) rowZeroHolds |= holding(grid.bubbleAt(0, col));
    // This leaves before any verdict is set, so judged_ has nothing to reset.
    if (!rowZeroHolds) return wholeGridAnswer(grid);

    std::vector<RowCol> answer;
    for (RowCol seed : seeds) {
        const Bubble* bubble = grid.bubbleAt(seed);
        // The walks pass over a bubble that is leaving, so it is answered here; its verdict stops
        // a repeated seed from adding it twice.
        if (bubble && !holding(bubble) && verdict(seed) == Verdict::Unknown) {
            verdict(seed) = Verdict::Falls;
            judged_.push_back(seed);
            answer.push_back(seed);
        }
        // A bubble that went from the seed may have been the only support of a neighbour, so the
        // neighbours are searched as well.
        starts_.clear();
        GetAround(seed.row, seed.col, starts_);
        starts_.push_back(seed);
        for (RowCol cell : starts_) search(cell);
    }
    for (RowCol cell : judged_) {
        if (verdict(cell) == Verdict::Falls && holding(grid.bubbleAt(cell))) answer.push_back(cell);
        verdict(cell) = Verdict::Unknown;
    }
    judged_.clear();
    std::sort(answer.begin(), answer.end(), rowMajor);
    // The answer's bubbles may stay in the grid (the caller decides): the next check looks at
    // them again.
    carried_ = answer;
    return answer;
}

void FallCheck::search(RowCol start) {
    if (verdict(start) != Verdict::Unknown || !holds_[index(start)]) return;
    const std::size_t first = judged_.size();
    walk_.clear();
    walk_.push_back(start);
    verdict(start) = Verdict::Falls;  // until a hanging bubble is met
    judged_.push_back(start);
    Verdict found = Verdict::Falls;
    while (!walk_.empty() && found == Verdict::Falls) {
        const RowCol cell = walk_.back();
        walk_.pop_back();
        if (up_[index(cell)]) {
            found = Verdict::Hangs;
            break;
        }
        // The neighbours (as GetAround finds them), the row below first and the row above
        // last: the walk takes the way up first.
        const int diagonal = (cell.row & 1) ? cell.col + 1 : cell.col - 1;
        const RowCol around[] = {{cell.row + 1, cell.col}, {cell.row + 1, diagonal},
                                 {cell.row, cell.col - 1}, {cell.row, cell.col + 1},
                                 {cell.row - 1, cell.col}, {cell.row - 1, diagonal}};
        for (RowCol next : around) {
            // This must come before any indexing: left of (3, 0) is (3, -1), whose index 3 * 11 -
            // 1 = 32 belongs to (2, 10).
            if (!IsValidPos(next.row, next.col)) continue;
            const Verdict seen = verdict(next);
            if (seen == Verdict::Hangs) {
                found = Verdict::Hangs;
                break;
            }
            if (seen != Verdict::Unknown || !holds_[index(next)]) continue;
            verdict(next) = Verdict::Falls;
            judged_.push_back(next);
            walk_.push_back(next);
        }
    }
    // Cells still waiting in walk_ get the verdict too: they are joined to the start, so one
    // answer fits the whole group even when the walk stopped early.
    for (std::size_t i = first; i < judged_.size(); ++i) verdict(judged_[i]) = found;
}

void FallCheck::markUp(int fromRow) {
    auto upAt = [this](int row, int col) { return IsValidPos(row, col) && up_[index({row, col})]; };
    int row = fromRow;
    for (; row < kGridRows; ++row) {
        const int columns = columnsInRow(row);
        const int diagonal = (row & 1) ? 1 : -1;
        bool any = false;
        for (int col = 0; col < columns; ++col) {
            const bool up = holds_[index({row, col})] &&
                            (row == 0 || upAt(row - 1, col) || upAt(row - 1, col + diagonal));
            up_[index({row, col})] = up;
            any = any || up;
        }
        if (!any) break;
        // Along the row, both ways.
        for (int col = 1; col < columns; ++col) {
            if (holds_[index({row, col})] && upAt(row, col - 1)) up_[index({row, col})] = true;
        }
        // With columns 2 to 4 holding and only 4 reached from above, the first pass marks nothing
        // new; this one marks 3, then 2.
        for (int col = columns - 2; col >= 0; --col) {
            if (holds_[index({row, col})] && upAt(row, col + 1)) up_[index({row, col})] = true;
        }
    }
    // Below a row with no such bubble there is none.
    for (int below = row + 1; below < upRows_; ++below) {
        for (int col = 0; col < columnsInRow(below); ++col) up_[index({below, col})] = false;
    }
    // When nothing changed, no row was worked out and the old bound stays.
    if (fromRow < kGridRows) upRows_ = row;
}

std::vector<RowCol> FallCheck::wholeGridAnswer(const MapGrid& grid) {
    // Nothing holds on to the ceiling: the whole board goes, and the bubbles not holding wait
    // for the next check.
    std::vector<RowCol> answer;
    carried_.clear();
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            const Bubble* bubble = grid.bubbleAt(row, col);
            if (!bubble) continue;
            (holding(bubble) ? answer : carried_).push_back({row, col});
        }
    }
    carried_.insert(carried_.end(), answer.begin(), answer.end());
    return answer;
}

}  // namespace game
