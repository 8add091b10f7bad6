/*
 * Turns honeycomb cells into field points, lists the cells that touch a given one and places the
 * slots around the launcher, all without keeping state.
 */
#include "game/core/grid.h"

namespace game {

bool IsValidPos(int row, int col) {
    // The row is tested first, so the row width is only asked for a real row; (1, 10) is refused
    // because odd rows end at column 9.
    return row >= 0 && row < kGridRows && col >= 0 && col < columnsInRow(row);
}

void GetAround(int row, int col, std::vector<RowCol>& out) {
    if (!IsValidPos(row, col)) return;
    // Odd rows sit half a bubble right, so their diagonal neighbours are at c and c + 1;
    // even rows reach back to c - 1.
    const int diagonal = (row & 1) ? col + 1 : col - 1;
    // For (0, 0) just (0, 1) and (1, 0) survive the check below; the other four lie outside.
    const RowCol candidates[] = {{row, col - 1}, {row, col + 1},      {row - 1, col},
                                 {row + 1, col}, {row - 1, diagonal}, {row + 1, diagonal}};
    for (RowCol cell : candidates) {
        if (IsValidPos(cell.row, cell.col)) out.push_back(cell);
    }
}

engine::Vec2 cellCentre(int row, int col, float windowHeight, float offsetY) {
    const double x = kBubbleDiameter * col + kBubbleRadius + kOddRowShift * (row & 1) + kLeftMargin;
    // Row 1, column 0 in a 1280-point window without scroll lies at x 67.5 and y about 1191.23.
    const double y = windowHeight - (kBubbleDiameter * row * kRowPitchFactor + kBubbleRadius) +
                     static_cast<double>(offsetY);
    return {static_cast<float>(x), static_cast<float>(y)};
}

engine::Vec2 readySlotPosition(ReadySlot slot, engine::Vec2 launcher, float launcherWidth) {
    switch (slot) {
        case ReadySlot::Firing:
            return {launcher.x, launcher.y + 44};
        case ReadySlot::Waiting:
            return {launcher.x + 0.25f * launcherWidth - 1, launcher.y - 42};
        case ReadySlot::ShotsLeft:
            return {launcher.x - 0.25f * launcherWidth + 2, launcher.y - 30};
        default:
            return {0, 0};
    }
}

}  // namespace game
