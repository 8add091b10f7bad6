#include "game/core/map_grid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/base/log.h"
#include "game/core/play_field.h"

namespace game {

namespace {

constexpr uint16_t fullRowMask(int row) {
    return static_cast<uint16_t>((1u << columnsInRow(row)) - 1);
}

}  // namespace

MapGrid::MapGrid() {
    clear();
}

void MapGrid::clear() {
    bubbles_.fill(nullptr);
    downs_.fill(nullptr);
    occupied_.fill(0);
    list_.clear();
    holdChanges_.clear();
    lookChanges_.clear();
}

void MapGrid::Journal::note(RowCol cell) {
    if (!IsValidPos(cell.row, cell.col) || listed[index(cell.row, cell.col)]) return;
    listed[index(cell.row, cell.col)] = true;
    cells.push_back(cell);
}

std::vector<RowCol> MapGrid::Journal::take() {
    for (RowCol cell : cells) listed[index(cell.row, cell.col)] = false;
    std::vector<RowCol> taken;
    taken.swap(cells);
    all = false;
    return taken;
}

void MapGrid::Journal::clear() {
    cells.clear();
    listed.fill(false);
    all = true;
}

Bubble* MapGrid::bubbleAt(int row, int col) const {
    return IsValidPos(row, col) ? bubbles_[index(row, col)] : nullptr;
}

bool MapGrid::setBubbleAt(int row, int col, Bubble* bubble) {
    if (!IsValidPos(row, col)) {
        engine::Log::write("grid: no cell (%d, %d) to hold a bubble", row, col);
        return false;
    }
    bubbles_[index(row, col)] = bubble;
    ++cellChanges_;
    holdChanges_.note({row, col});
    lookChanges_.note({row, col});
    const uint16_t bit = static_cast<uint16_t>(1u << col);
    occupied_[row] = bubble ? (occupied_[row] | bit) : (occupied_[row] & ~bit);
    return true;
}

BubbleDown* MapGrid::downAt(int row, int col) const {
    return IsValidPos(row, col) ? downs_[index(row, col)] : nullptr;
}

bool MapGrid::setDownAt(int row, int col, BubbleDown* down) {
    if (!IsValidPos(row, col)) {
        engine::Log::write("grid: no cell (%d, %d) to hold a bottom object", row, col);
        return false;
    }
    downs_[index(row, col)] = down;
    return true;
}

bool MapGrid::eraseFromList(const Bubble* bubble) {
    auto found = std::find(list_.begin(), list_.end(), bubble);
    if (found == list_.end()) return false;
    list_.erase(found);
    return true;
}

bool MapGrid::isInList(const Bubble* bubble) const {
    return std::find(list_.begin(), list_.end(), bubble) != list_.end();
}

bool MapGrid::placeBubble(RowCol cell, Bubble* bubble) {
    if (!IsValidPos(cell.row, cell.col)) {
        engine::Log::write("grid: cannot place a bubble at (%d, %d)", cell.row, cell.col);
        return false;
    }
    Bubble* holder = bubbleAt(cell);
    if (holder && holder != bubble) {
        // A second bubble in one cell would leave the first one in the list with no cell.
        engine::Log::write("grid: cell (%d, %d) is taken", cell.row, cell.col);
        return false;
    }
    setBubbleAt(cell.row, cell.col, bubble);
    list_.push_back(bubble);
    ++placements_;
    return true;
}

void MapGrid::takeOutBubble(RowCol cell, const Bubble* bubble) {
    if (bubble && bubbleAt(cell) == bubble) clearCell(cell.row, cell.col);
    eraseFromList(bubble);
}

std::vector<RowCol> MapGrid::takeChangedCells(bool& all) {
    all = holdChanges_.all;
    return holdChanges_.take();
}

void MapGrid::noteHoldChanged(RowCol cell) {
    holdChanges_.note(cell);
}

void MapGrid::noteLookChanged(RowCol cell) {
    ++cellChanges_;
    lookChanges_.note(cell);
}

std::vector<RowCol> MapGrid::takeLookChanges(bool& all) {
    all = lookChanges_.all;
    return lookChanges_.take();
}

float MapGrid::fieldHeight() {
    return kPlayFieldHeight;
}

engine::Vec2 MapGrid::getPosByRowAndCol(int row, int col) const {
    return cellCentre(row, col, fieldHeight());
}

engine::Vec2 MapGrid::cellCentre(int row, int col, float windowHeight) const {
    return game::cellCentre(row, col, windowHeight, offsetY_);
}

RowCol MapGrid::GetRowColByPos(int x, int y) const {
    return nearestEmptyCell(x, y, fieldHeight());
}

RowCol MapGrid::nearestEmptyCell(int x, int y, float windowHeight) const {
    // Same answer as scanning all 2100 cells in row-major order and keeping the last of the
    // nearest. Rows are visited outward from the one level with the point; a direction ends at
    // the first row beyond the point whose vertical gap alone exceeds the best distance. Row
    // centres move monotonically with the row and a float distance is never below its float
    // vertical part, so no row left out could have won or tied.
    const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
    float best = FLT_MAX;
    int bestIndex = -1;

    auto visitRow = [&](int row) {
        const uint16_t taken = occupied_[row];
        if (taken == fullRowMask(row)) return;
        for (int col = 0; col < columnsInRow(row); ++col) {
            if (taken & (1u << col)) continue;
            const float distance = cellCentre(row, col, windowHeight).distance(point);
            const int cell = index(row, col);
            if (distance < best || (distance == best && cell > bestIndex)) {
                best = distance;
                bestIndex = cell;
            }
        }
    };
    // Signed vertical offset of the row's centres from the point (it does not depend on the
    // column), and whether the row can be left out along with every row past it.
    auto rowDy = [&](int row) { return cellCentre(row, 0, windowHeight).y - point.y; };
    auto beyondBest = [&](float dy) { return std::sqrt(dy * dy) > best; };

    const double level =
        (static_cast<double>(windowHeight) + offsetY_ - kBubbleRadius - point.y) / kRowPitch;
    const int start =
        static_cast<int>(std::clamp(std::round(level), 0.0, static_cast<double>(kGridRows - 1)));
    int up = start;        // next row towards row 0, centres rising
    int down = start + 1;  // next row towards row 199, centres falling
    while (up >= 0 || down < kGridRows) {
        if (up >= 0) {
            const float dy = rowDy(up);
            if (dy >= 0 && beyondBest(dy)) {
                up = -1;
            } else {
                visitRow(up--);
            }
        }
        if (down < kGridRows) {
            const float dy = rowDy(down);
            if (dy <= 0 && beyondBest(dy)) {
                down = kGridRows;
            } else {
                visitRow(down++);
            }
        }
    }
    if (bestIndex < 0) return kNotInGrid;
    return {bestIndex / kGridColumns, bestIndex % kGridColumns};
}

int MapGrid::firstEmptyRow() const {
    for (int row = 0; row < kGridRows; ++row) {
        if (occupied_[row] == 0) return row;
    }
    return 0;
}

bool MapGrid::rowIsEmpty(int row) const {
    return row >= 0 && row < kGridRows && occupied_[row] == 0;
}

}  // namespace game
