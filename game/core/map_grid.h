#pragma once
// The map layer's grid: which bubble hangs in each cell, which bottom object lies under it, the
// hanging bubbles in the order they were placed, and the scroll offset, plus the look-ups over
// them. It holds plain references; the scene graph owns the bubbles and bottom objects.
//
// Placing a bubble is also setting its row and column on the bubble (`Bubble::setRowColIndex`);
// that stays with the map layer, this storage never looks inside a bubble.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "game/core/grid.h"

namespace game {

class Bubble;
class BubbleDown;

class MapGrid {
public:
    MapGrid();

    // Every cell empty, the list empty. The scroll offset is left as it is.
    void clear();

    // The bubble in a cell; none for an empty cell or one outside the grid.
    Bubble* bubbleAt(int row, int col) const;
    Bubble* bubbleAt(RowCol cell) const { return bubbleAt(cell.row, cell.col); }
    // Stores a bubble in a cell (none empties it). A cell outside the grid is refused with a log
    // line and false.
    bool setBubbleAt(int row, int col, Bubble* bubble);
    void clearCell(int row, int col) { setBubbleAt(row, col, nullptr); }

    BubbleDown* downAt(int row, int col) const;
    bool setDownAt(int row, int col, BubbleDown* down);

    // Hanging bubbles in the order they were placed.
    const std::vector<Bubble*>& bubbleList() const { return list_; }
    void appendToList(Bubble* bubble) { list_.push_back(bubble); }
    // Erases the first entry of the bubble; false when it is not there.
    bool eraseFromList(const Bubble* bubble);
    bool isInList(const Bubble* bubble) const;

    // Stores the bubble in its cell and appends it to the list; false (nothing changed) for a
    // cell outside the grid or one that already holds another bubble.
    bool placeBubble(RowCol cell, Bubble* bubble);
    // How many bubbles were placed so far, so that a pass over them all can tell it has nothing
    // new to see.
    unsigned long placements() const { return placements_; }
    // How many times a cell changed or a bubble in one got a new look (noteLookChanged), so a
    // search over the cells can tell when it has to see them again.
    unsigned long cellChanges() const { return cellChanges_; }
    void noteLookChanged(RowCol cell);
    // The cells whose bubble came or went or got a new look since the last call, each once, in
    // no order; `all` when every cell must be seen again (the grid was made or cleared).
    std::vector<RowCol> takeLookChanges(bool& all);
    // Empties the bubble's cell when it holds this bubble and erases it from the list.
    void takeOutBubble(RowCol cell, const Bubble* bubble);

    // The cells whose bubble came or went, or whose bubble began or stopped holding on to its
    // neighbours (noteHoldChanged), since the last call, each once; the fall check looks only
    // around them. `clear` forgets them, as it empties every cell: `all` says so.
    std::vector<RowCol> takeChangedCells(bool& all);
    void noteHoldChanged(RowCol cell);

    float offsetY() const { return offsetY_; }
    void setOffsetY(float offsetY) { offsetY_ = offsetY; }

    // Cell centre with the current scroll offset; the window height is read from the director
    // on every call, as the window may be re-fitted.
    engine::Vec2 getPosByRowAndCol(int row, int col) const;
    engine::Vec2 cellCentre(int row, int col, float windowHeight) const;

    // The empty cell whose centre is nearest to (x, y); of cells at the same distance the one
    // that comes last in row-major order. (-1, -1) when no cell is empty.
    RowCol GetRowColByPos(int x, int y) const;
    RowCol GetRowColByPos(int x, int y, engine::Vec2 /*unused*/) const {
        return GetRowColByPos(x, y);
    }
    RowCol nearestEmptyCell(int x, int y, float windowHeight) const;

    // The first row, from the top, that holds no bubble at all; 0 when every row holds one.
    int firstEmptyRow() const;
    bool rowIsEmpty(int row) const;

    // The play field's height (game/core/play_field.h), from which the rows hang.
    static float fieldHeight();

private:
    static int index(int row, int col) { return row * kGridColumns + col; }

    std::array<Bubble*, kGridCells> bubbles_;
    std::array<BubbleDown*, kGridCells> downs_;
    // One bit per occupied cell of each row, so full and empty rows are seen at a glance.
    std::array<uint16_t, kGridRows> occupied_;
    std::vector<Bubble*> list_;
    // Two journals of changed cells, each with its own reader: the fall check's (holds) and the
    // scroll's watcher's (looks).
    struct Journal {
        std::vector<RowCol> cells;
        std::array<bool, kGridCells> listed;
        bool all = true;
        void note(RowCol cell);
        std::vector<RowCol> take();
        void clear();
    };
    Journal holdChanges_, lookChanges_;
    unsigned long placements_ = 0;
    unsigned long cellChanges_ = 0;
    float offsetY_ = 0;
};

}  // namespace game
