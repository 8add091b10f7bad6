#pragma once
// The honeycomb the bubbles hang in: 200 rows counted from the top, 11 cells in even rows and 10
// in odd rows, which sit half a bubble to the right. Positions are map-layer points, y up; the
// physics world uses the same axes at 32 points per metre.

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"

namespace game {

constexpr int kGridRows = 200;
constexpr int kGridColumns = 11;  // in even rows; odd rows have one fewer
constexpr int kGridCells = kGridRows * kGridColumns;
constexpr double kBubbleDiameter = 65;
constexpr double kBubbleRadius = 32.5;
constexpr double kOddRowShift = 32.5;
constexpr double kLeftMargin = 2.5;
// The sine of 60 degrees worked out with pi as 3.14 rather than sqrt(3)/2. Every cell position
// and so the packing of the honeycomb rests on it; do not "correct" it.
constexpr double kRowPitchFactor = 0.8657598394923444;
constexpr double kRowPitch = kBubbleDiameter * kRowPitchFactor;  // 56.27438956700238
constexpr float kPointsPerMetre = 32;

// One cell of the grid. (-1, -1) is a bubble that is not in the grid (ready or in flight).
struct RowCol {
    int32_t row = -1;
    int32_t col = -1;
    constexpr RowCol() = default;
    constexpr RowCol(int32_t row_, int32_t col_) : row(row_), col(col_) {}
    constexpr bool operator==(RowCol o) const { return row == o.row && col == o.col; }
    constexpr bool operator!=(RowCol o) const { return !(*this == o); }
};

constexpr RowCol kNotInGrid{-1, -1};

// A bubble's colour number. Nothing in the rules reads it: matching goes by catalogue key.
enum class BUBBLE_COLOR : int32_t { kRed, kOrange, kYellow, kGreen, kCyan, kBlue, kPurple, kPink };
constexpr int kBubbleColorCount = 8;

// 11 for even rows, 10 for odd ones.
constexpr int columnsInRow(int row) {
    return kGridColumns - (row & 1);
}

bool IsValidPos(int row, int col);

// Appends the valid neighbours of a valid cell in the fixed order the flood fills walk:
// left, right, above, below, then above and below on the side the row is shifted to.
// Appends nothing for a cell outside the grid.
void GetAround(int row, int col, std::vector<RowCol>& out);

// Centre of a cell for a window `windowHeight` points tall and the map scrolled by `offsetY`.
// Worked out in double, kept as two floats.
engine::Vec2 cellCentre(int row, int col, float windowHeight, float offsetY);

// The places around the launcher, by the numbers the game has always given them.
enum class ReadySlot {
    Firing = 1,      // the bubble the next shot fires
    Waiting = 2,     // the bubble waiting beside it; grid bubbles are given it too, unused
    ShotsLeft = 10,  // the HUD's shots-left counter
};

// A slot relative to the launcher picture at `launcher` with content width `launcherWidth`.
// Any other slot is (0, 0).
engine::Vec2 readySlotPosition(ReadySlot slot, engine::Vec2 launcher, float launcherWidth);

}  // namespace game
