/*
 * Searches the grid for its lowest bubble and shifts the anchor body while a scroll is under way.
 * Node callbacks merely mark rows stale; the next getLowestY takes in changed cells, refreshes the
 * stale rows and picks a starting row from them before it walks on down the grid. moveUp, moveDown
 * and stopMove set the flags that up_update and down_update read, and those two measure again
 * before each step. Heights grow upwards while row indexes grow downwards.
 */
#include "game/core/move_layer_utility.h"

#include <algorithm>
#include <limits>

#include "engine/director/director.h"
#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer.h"
#include "game/core/physics_world.h"

namespace game {

MoveLayerUtility* MoveLayerUtility::create(MapLayer* map, MoveLayer* moveLayer) {
    MoveLayerUtility* utility = engine::make<MoveLayerUtility>();
    return utility->Init(map, moveLayer) ? utility : nullptr;
}

MoveLayerUtility::~MoveLayerUtility() {
    // Armatures may outlive this helper, so each one still pointing here is let go. The pointers
    // can be followed because nodeGone clears those of destroyed nodes.
    for (engine::Node* armature : watched_) {
        if (armature && armature->watcher() == this) armature->setWatcher(nullptr);
    }
}

bool MoveLayerUtility::Init(MapLayer* map, MoveLayer* moveLayer) {
    if (!map || !moveLayer) return false;
    // rowLowest_ starts as zeros, which would pass for real heights if its rows were not stale.
    rowStale_.set();
    cellChangesSeen_ = map->grid().cellChanges() - 1;  // the cells are still to be seen
    mapLayer_ = map;
    moveLayer_ = moveLayer;
    world_ = map->world();
    gridAnchorBody_ = map->gridAnchorBody();
    readyAnchorBody_ = map->readyAnchorBody();
    return true;
}

namespace {

// A bubble spreading over its neighbour cells counts with those cells.
bool spreads(const Bubble& bubble) {
    return bubble.data().armFileCount > 0 || bubble.data().kind == BubbleKind::Gem;
}

// More than the rounding between a cell centre with the offset and one without, plus the offset.
constexpr float kRoundingMargin = 1;

}  // namespace

// Marking the row is enough here: however many of its bubbles move, it is measured once, at the
// next search.
void MoveLayerUtility::nodeMoved(engine::Node& node) {
    const Bubble* bubble = dynamic_cast<const Bubble*>(node.parent());
    if (bubble && bubble->getRowIndex() >= 0 && bubble->getRowIndex() < kGridRows) {
        rowStale_.set(static_cast<std::size_t>(bubble->getRowIndex()));
    }
}

void MoveLayerUtility::nodeGone(engine::Node& node) {
    for (int cell = 0; cell < kGridCells; ++cell) {
        if (watched_[cell] != &node) continue;
        // The null also makes watchCell see a difference if a new bubble with an armature turns up
        // at the old one's address.
        watched_[cell] = nullptr;
        rowStale_.set(static_cast<std::size_t>(cell / kGridColumns));
    }
}

void MoveLayerUtility::watchCells() {
    bool all = false;
    std::vector<RowCol> changed = mapLayer_->grid().takeLookChanges(all);
    if (all || !seenEveryCell_) {
        seenEveryCell_ = true;
        for (int row = 0; row < kGridRows; ++row) {
            for (int col = 0; col < kGridColumns; ++col) watchCell(row, col);
        }
        return;
    }
    // An armature can move from one cell to another: the order of the walk decides who is left
    // watching it.
    std::sort(changed.begin(), changed.end(),
              [](RowCol a, RowCol b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    for (RowCol cell : changed) watchCell(cell.row, cell.col);
}

void MoveLayerUtility::watchCell(int row, int col) {
    const int cell = row * kGridColumns + col;
    const Bubble* bubble = mapLayer_->grid().bubbleAt(row, col);
    engine::Node* armature = bubble ? bubble->armature() : nullptr;
    if (bubble == occupants_[cell] && armature == watched_[cell]) return;
    if (watched_[cell] && watched_[cell]->watcher() == this) watched_[cell]->setWatcher(nullptr);
    if (armature) armature->setWatcher(this);
    occupants_[cell] = bubble;
    watched_[cell] = armature;
    // Its neighbours, one row up or down, may spread over it.
    for (int near = std::max(0, row - 1); near <= std::min(kGridRows - 1, row + 1); ++near) {
        rowStale_.set(static_cast<std::size_t>(near));
    }
}

// Stores a bound rather than the search's answer: the neighbours of every spreading bubble count,
// whether or not the search would look at them. An empty row gives infinity, which no offset can
// bring below another row.
void MoveLayerUtility::refreshRowLowest(int row) {
    const MapGrid& grid = mapLayer_->grid();
    const float fieldHeight = MapGrid::fieldHeight();
    float lowest = std::numeric_limits<float>::infinity();
    for (int col = 0; col < columnsInRow(row); ++col) {
        const Bubble* bubble = grid.bubbleAt(row, col);
        if (!bubble || !bubble->armature()) continue;
        lowest = std::min(lowest, bubble->armature()->position().y);
        if (!spreads(*bubble)) continue;
        around_.clear();
        GetAround(row, col, around_);
        for (const RowCol& n : around_) {
            // Offset 0 keeps the stored height valid while the map scrolls; firstRowToSearch adds
            // the current offset.
            if (grid.bubbleAt(n))
                lowest = std::min(lowest, cellCentre(n.row, n.col, fieldHeight, 0).y);
        }
    }
    rowLowest_[row] = lowest;
}

int MoveLayerUtility::firstRowToSearch(float offsetY) {
    const MapGrid& grid = mapLayer_->grid();
    if (grid.cellChanges() != cellChangesSeen_) {
        cellChangesSeen_ = grid.cellChanges();
        // Must come before the loop below, since watching a changed cell marks the rows that the
        // loop refreshes.
        watchCells();
    }
    // above[r]: the least the rows above row r can find (the search starts at kNoBubble).
    std::array<float, kGridRows + 1> above;
    above[0] = kNoBubble;
    for (int row = 0; row < kGridRows; ++row) {
        if (rowStale_.test(static_cast<std::size_t>(row))) refreshRowLowest(row);
        above[row + 1] = std::min(above[row], rowLowest_[row] + offsetY);
    }
    rowStale_.reset();
    bool found = false;
    float first = 0;  // the height of the first bubble from the row on
    for (int row = kGridRows - 1; row > 0; --row) {
        for (int col = 0; col < columnsInRow(row) && !grid.rowIsEmpty(row); ++col) {
            const Bubble* bubble = grid.bubbleAt(row, col);
            if (!bubble || !bubble->armature()) continue;
            // Going up the grid, this ends as the first bubble a search from this row would meet;
            // an empty row keeps the one found further down.
            first = bubble->armature()->position().y + offsetY;
            found = true;
            break;
        }
        // With 300 as the least height above, a first bubble at 298.5 gives 299.5 and the search
        // can start here; one at 299.5 gives 300.5, too close to call, so the walk goes on up.
        if (found && first + kRoundingMargin < above[row]) return row;
    }
    return 0;
}

// With no bubble the row stays 0 and the height kNoBubble.
float MoveLayerUtility::getLowestY() {
    const MapGrid& grid = mapLayer_->grid();
    const float offsetY = mapLayer_->offsetY();
    lowestRow_ = 0;
    float best = kNoBubble;
    for (int row = firstRowToSearch(offsetY); row < kGridRows; ++row) {
        if (grid.rowIsEmpty(row)) continue;  // the same answer, without visiting its cells
        for (int col = 0; col < columnsInRow(row); ++col) {
            const Bubble* bubble = grid.bubbleAt(row, col);
            if (!bubble || !bubble->armature()) continue;
            const float y = bubble->armature()->position().y + offsetY;
            if (!(y < best)) continue;
            best = y;
            lowestRow_ = row;
            // Neighbours are looked at just for a bubble that has become the lowest so far.
            if (!spreads(*bubble)) continue;
            around_.clear();
            GetAround(row, col, around_);
            for (const RowCol& n : around_) {
                if (!grid.bubbleAt(n)) continue;
                const float c = mapLayer_->getPosByRowAndCol(n.row, n.col).y;
                // The cell centre already holds the offset; the comparison adds it once more.
                if (c + offsetY < best) {
                    best = c;
                    lowestRow_ = n.row;
                }
            }
        }
    }
    return best;
}

// MoveLayer repeats this call every frame while the bubbles are below the band, so it does no more
// than set flags.
void MoveLayerUtility::moveUp() {
    moveLayer_->setIsMoving(true);
    movingUp_ = true;
}

void MoveLayerUtility::moveDown() {
    moveLayer_->setIsMoving(true);
    movingDown_ = true;
}

void MoveLayerUtility::stopMove() {
    moveLayer_->setIsMoving(false);
    movingUp_ = false;
    movingDown_ = false;
    mapLayer_->bubbleLayer()->setPosition(0, mapLayer_->offsetY());
}

void MoveLayerUtility::moveAnchorBy(float metres) {
    const float halfWidth = mapLayer_->playFieldWidth() / 2;
    // Box2D refuses SetTransform while the world is stepping, so this has to run between steps.
    // The x is set afresh to the middle of the field and the angle to 0, leaving the height as the
    // one thing that changes.
    gridAnchorBody_->SetTransform(
        b2Vec2(halfWidth / kWorldPointsPerMetre, gridAnchorBody_->GetPosition().y + metres), 0);
    // The offset was last taken from the anchor before this step; MoveLayer::update refreshes it
    // at the start of the next frame.
    mapLayer_->bubbleLayer()->setPosition(0, mapLayer_->offsetY());
}

void MoveLayerUtility::up_update(float) {
    if (!movingUp_) return;
    // An upward scroll ends at the band's lower edge and a downward one at its upper edge, 60
    // points apart, so finishing one does not start the other.
    if (getLowestY() < moveLayer_->lowerLimit()) {
        moveAnchorBy(moveLayer_->getStep());
    } else {
        stopMove();
    }
}

void MoveLayerUtility::down_update(float) {
    if (!movingDown_) return;
    // An empty grid measures 9999, above the limit, so the map keeps coming down until
    // MoveLayer::upBackground stops it at the top panel.
    if (getLowestY() > moveLayer_->upperLimit()) {
        moveAnchorBy(-moveLayer_->getStep());
    } else {
        stopMove();
    }
}

}  // namespace game
