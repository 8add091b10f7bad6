#pragma once
// The nearest-empty-cell rule as first written down, cell by cell over all 2100 cells: the last
// of the nearest empty cells in row-major order. The game uses the grid's own look-up, which
// must agree with this scan (tests) and beat it (benchmarks); the scan lives here so that both
// can reach it.

#include <cfloat>

#include "game/core/grid.h"
#include "game/core/map_grid.h"

namespace game {

inline RowCol scanAllCells(const MapGrid& grid, int x, int y, float windowHeight) {
    const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
    float best = FLT_MAX;
    RowCol answer = kNotInGrid;
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            if (grid.bubbleAt(row, col)) continue;
            const float distance = grid.cellCentre(row, col, windowHeight).distance(point);
            if (distance <= best) {
                best = distance;
                answer = {row, col};
            }
        }
    }
    return answer;
}

}  // namespace game
