#pragma once
// Whether a bubble-sized disc at a point would be clear of the hanging bubbles: the aim guide
// asks it for every dot. A point is blocked when it is nearer than 51.5 points (a little under a
// bubble diameter) to a counted bubble of the list, or, for a bubble that spreads over its
// neighbour cells, to the centre of any of those cells.
//
// The index is gathered once from the grid and then answers any number of points that frame:
// the centres are kept in cells of 64 x 64 points (bands of height, and columns that wrap every
// 16 columns, so a centre far to the side shares a cell but never a verdict), so a point only
// measures the few of the cells around it.

#include <cfloat>
#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "game/core/grid.h"

namespace game {

class Bubble;
class MapGrid;

// What the test needs to know of one bubble of the list.
struct ObstacleView {
    // False for an air bubble and for a bubble never given joints.
    bool counted = false;
    // Catalogue armFileCount above 0, or a gem piece: its neighbour cells block too.
    bool spreads = false;
    // The bubble's node position in the bubble layer, so without the scroll offset.
    engine::Vec2 nodePosition;
    // Its own row and column.
    RowCol cell;
};

// Answered by the map layer from its bubbles.
class ObstacleSource {
public:
    virtual ObstacleView describeObstacle(const Bubble* bubble) const = 0;

protected:
    ~ObstacleSource() = default;
};

class FreePointIndex {
public:
    static constexpr float kClearance = 51.5f;

    // Takes the obstacles of the grid's list with its current scroll offset. When every point
    // to be asked lies between the heights `lowestY` and `highestY`, centres too far from that
    // band to block any of them are left out (on a tall map most bubbles are off screen).
    void gather(const MapGrid& grid, const ObstacleSource& source, float windowHeight,
                float lowestY = -FLT_MAX, float highestY = FLT_MAX);
    // True when (x, y) is at least 51.5 points from every gathered centre.
    bool isFree(int x, int y) const;
    // True when every point at height y is free, being well below every gathered centre: the
    // cheap first question, for a path that rises towards the bubbles.
    bool freeAtHeight(int y) const {
        return centres_.empty() || static_cast<double>(static_cast<float>(y)) + 52 < lowestCentre_;
    }
    std::size_t centreCount() const { return centres_.size(); }

private:
    void keep(engine::Vec2 centre);

    static constexpr double kCellSize = 64;
    static constexpr std::size_t kColumns = 16;
    static std::size_t wrapColumn(int64_t column);
    static std::size_t columnOf(double x);
    std::size_t bandOf(double y) const;

    std::vector<engine::Vec2> gathered_;  // in the list's order
    std::vector<engine::Vec2> centres_;   // cell by cell: band by band, column by column
    std::vector<std::size_t> cellStart_;  // the first centre of each cell, and one past the end
    std::vector<std::size_t> cellFill_;   // scratch for the sort
    std::size_t bands_ = 0;
    double lowestCentre_ = 0;
    std::vector<RowCol> around_;        // scratch for the neighbour cells
    double keepFrom_ = 0, keepTo_ = 0;  // the heights of centres worth keeping
};

// The map layer's one-off question for a single point.
bool GetRowColIsNullByPos(const MapGrid& grid, const ObstacleSource& source, float windowHeight,
                          int x, int y);

}  // namespace game
