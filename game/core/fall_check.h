#pragma once
// Which grid bubbles no longer hang from row 0, looked for only where the grid changed.
//
// A bubble holds on while it is neither waiting for its removal nor removing; it hangs when a
// chain of holding bubbles joins it to a holding bubble of row 0. The answer is the one a search
// of the whole grid gives: when row 0 holds nothing, every holding bubble; otherwise every
// bubble in the grid that does not hang, holding or not; row by row, column by column.
//
// It looks where the shot touched: only the cells the grid saw change since the last check
// (MapGrid::takeChangedCells), their neighbours and the cells that answer carried are searched
// from, each search going up first and ending at the first bubble known to hang: one joined to
// row 0 by a chain that never goes below its own row. Those are known from check to check and
// worked out again only from the highest changed row down, so a check on a tall board costs
// about the rows the shot changed, not the board.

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

    static int index(RowCol cell) { return cell.row * kGridColumns + cell.col; }
    Verdict& verdict(RowCol cell) { return verdicts_[index(cell)]; }
    // Walks the holding bubbles joined to `start`, upwards first, until one hangs; gives them
    // all that verdict, or Falls when none does.
    void search(RowCol start);
    std::vector<RowCol> wholeGridAnswer(const MapGrid& grid);
    // Rows from `fromRow` down, anew: up_ for every cell of them.
    void markUp(int fromRow);

    std::vector<Verdict> verdicts_;
    // By cell: it holds a bubble that holds on. Only the changed cells are read again at a
    // check, as a bubble's hold changes nowhere else; the searches read no bubble.
    std::vector<bool> holds_;
    bool seenWhole_ = false;  // holds_ was read from the whole grid once
    // By cell: its bubble holds on, and a chain of such bubbles joins it to row 0 without going
    // below its row (up from a neighbour in the row above, or along its row from one that is).
    std::vector<bool> up_;
    int upRows_ = 0;               // the rows below these hold no such bubble
    std::vector<RowCol> judged_;   // the cells given a verdict in this check, to reset them
    std::vector<RowCol> carried_;  // the last answer and the bubbles not holding then
    std::vector<RowCol> starts_, walk_;
};

}  // namespace game
