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
// from, each search going up first and ending at row 0 or at a bubble judged hanging. When the
// changes only added holds (a shot that took nothing away), a bubble that hung at the last
// check hangs still, and a search ends at the first such bubble too: about the shot's
// neighbours, whatever the board's height. When something let go, a search climbs to row 0.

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

    std::vector<Verdict> verdicts_;
    // By cell: it holds a bubble that holds on. Only the changed cells are read again at a
    // check, as a bubble's hold changes nowhere else; the searches read no bubble.
    std::vector<bool> holds_;
    bool seenWhole_ = false;       // holds_ was read from the whole grid once
    std::vector<bool> hung_;       // by cell: its bubble held on and hung at the last check
    bool trustHung_ = false;       // this check's changes only added holds: hung_ holds still
    std::vector<RowCol> judged_;   // the cells given a verdict in this check, to reset them
    std::vector<RowCol> carried_;  // the last answer and the bubbles not holding then
    std::vector<RowCol> starts_, walk_, around_;
};

}  // namespace game
