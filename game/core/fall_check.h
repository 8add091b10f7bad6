#pragma once
// Which grid bubbles no longer hang from row 0, looked for only where the grid changed.
//
// A bubble holds on while it is neither waiting for its removal nor removing; it hangs when a
// chain of holding bubbles joins it to a holding bubble of row 0. The answer is the one a search
// of the whole grid gives: when row 0 holds nothing, every holding bubble; otherwise every
// bubble in the grid that does not hang, holding or not; row by row, column by column.
//
// It costs what the shot touched, not the board: only the cells the grid saw change since the
// last check (MapGrid::takeChangedCells), their neighbours and the cells that answer carried
// are searched from. A bubble that hung then and that no change reached hangs still, for the
// chain that held it is whole; a search that meets such a bubble, or row 0, stops there.

#include <cstdint>
#include <vector>

#include "game/core/grid.h"

namespace game {

class MapGrid;

class FallCheck {
public:
    FallCheck();
    std::vector<RowCol> run(MapGrid& grid);

private:
    enum class Verdict : uint8_t { Unknown, Hangs, Falls };

    Verdict& verdict(RowCol cell) { return verdicts_[cell.row * kGridColumns + cell.col]; }
    // Walks the holding bubbles joined to `start`, upwards first, until one hangs; gives them
    // all that verdict, or Falls when none does.
    void search(const MapGrid& grid, RowCol start);
    std::vector<RowCol> wholeGridAnswer(const MapGrid& grid);

    std::vector<Verdict> verdicts_;
    std::vector<RowCol> judged_;   // the cells given a verdict in this check, to reset them
    std::vector<RowCol> carried_;  // the last answer and the bubbles not holding then
    std::vector<RowCol> starts_, walk_, around_;
};

}  // namespace game
