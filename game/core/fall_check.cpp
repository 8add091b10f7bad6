#include "game/core/fall_check.h"

#include <algorithm>

#include "game/core/bubble.h"
#include "game/core/map_grid.h"

namespace game {

namespace {

bool holding(const Bubble* bubble) {
    return bubble && !bubble->getIsWaitRemove() && !bubble->getIsRemoving();
}

bool rowMajor(RowCol a, RowCol b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
}

}  // namespace

FallCheck::FallCheck()
    : verdicts_(kGridCells, Verdict::Unknown),
      holds_(kGridCells, false),
      hung_(kGridCells, false) {}

std::vector<RowCol> FallCheck::run(MapGrid& grid) {
    bool everyCell = false;
    std::vector<RowCol> seeds = grid.takeChangedCells(everyCell);
    if (everyCell || !seenWhole_) {
        // A new grid, or a first check: nothing is known of it.
        seenWhole_ = true;
        hung_.assign(kGridCells, false);
        for (int row = 0; row < kGridRows; ++row) {
            for (int col = 0; col < columnsInRow(row); ++col)
                holds_[index({row, col})] = holding(grid.bubbleAt(row, col));
        }
    }
    for (RowCol seed : seeds) holds_[index(seed)] = holding(grid.bubbleAt(seed));
    // When every changed cell holds now, the check's changes only added holds: whatever hung at
    // the last check hangs still.
    trustHung_ = true;
    for (RowCol seed : seeds) trustHung_ = trustHung_ && holds_[index(seed)];
    seeds.insert(seeds.end(), carried_.begin(), carried_.end());
    bool rowZeroHolds = false;
    for (int col = 0; col < columnsInRow(0); ++col) rowZeroHolds |= holding(grid.bubbleAt(0, col));
    if (!rowZeroHolds) return wholeGridAnswer(grid);

    std::vector<RowCol> answer;
    for (RowCol seed : seeds) {
        const Bubble* bubble = grid.bubbleAt(seed);
        if (!holding(bubble)) hung_[index(seed)] = false;
        if (bubble && !holding(bubble) && verdict(seed) == Verdict::Unknown) {
            verdict(seed) = Verdict::Falls;
            judged_.push_back(seed);
            answer.push_back(seed);
        }
        starts_.clear();
        GetAround(seed.row, seed.col, starts_);
        starts_.push_back(seed);
        for (RowCol cell : starts_) search(cell);
    }
    for (RowCol cell : judged_) {
        if (verdict(cell) == Verdict::Falls && holding(grid.bubbleAt(cell))) answer.push_back(cell);
        hung_[index(cell)] = verdict(cell) == Verdict::Hangs;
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
        if (cell.row == 0 || (trustHung_ && hung_[index(cell)])) {
            found = Verdict::Hangs;
            break;
        }
        around_.clear();
        GetAround(cell.row, cell.col, around_);
        // The row below first, the row above last: the walk takes the way up first.
        for (int rowStep : {1, 0, -1}) {
            for (RowCol next : around_) {
                if (next.row != cell.row + rowStep || found == Verdict::Hangs) continue;
                const Verdict seen = verdict(next);
                if (seen == Verdict::Hangs) found = Verdict::Hangs;
                if (seen != Verdict::Unknown || !holds_[index(next)]) continue;
                verdict(next) = Verdict::Falls;
                judged_.push_back(next);
                walk_.push_back(next);
            }
        }
    }
    for (std::size_t i = first; i < judged_.size(); ++i) verdict(judged_[i]) = found;
}

std::vector<RowCol> FallCheck::wholeGridAnswer(const MapGrid& grid) {
    // Nothing holds on to the ceiling: the whole board goes, and the bubbles not holding wait
    // for the next check.
    std::vector<RowCol> answer;
    carried_.clear();
    hung_.assign(kGridCells, false);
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
