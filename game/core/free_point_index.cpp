#include "game/core/free_point_index.h"

#include <algorithm>
#include <cmath>

#include "game/core/map_grid.h"

namespace game {

void FreePointIndex::gather(const MapGrid& grid, const ObstacleSource& source, float windowHeight,
                            float lowestY, float highestY) {
    centres_.clear();
    // A centre 52 points or more above or below every point asked measures at least 52 in
    // float as well, so it can never block.
    keepFrom_ = static_cast<double>(lowestY) - 52;
    keepTo_ = static_cast<double>(highestY) + 52;
    const float offsetY = grid.offsetY();
    for (const Bubble* bubble : grid.bubbleList()) {
        const ObstacleView view = source.describeObstacle(bubble);
        if (!view.counted) continue;
        keep(view.nodePosition + engine::Vec2(0, offsetY));
        if (!view.spreads) continue;
        around_.clear();
        GetAround(view.cell.row, view.cell.col, around_);
        for (RowCol cell : around_) keep(grid.cellCentre(cell.row, cell.col, windowHeight));
    }
    std::sort(centres_.begin(), centres_.end(),
              [](engine::Vec2 a, engine::Vec2 b) { return a.y < b.y; });
}

void FreePointIndex::keep(engine::Vec2 centre) {
    // A centre at no finite height blocks nothing, and would upset the sort.
    if (centre.y >= keepFrom_ && centre.y <= keepTo_) centres_.push_back(centre);
}

bool FreePointIndex::isFree(int x, int y) const {
    const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
    // A float distance is never below its float vertical part, and that part grows with the
    // height gap, so the centres that can block form one run around the point's height.
    auto tooFarBy = [&](float centreY) {
        const float dy = centreY - point.y;
        return std::sqrt(dy * dy) >= kClearance;
    };
    auto first = std::partition_point(centres_.begin(), centres_.end(), [&](engine::Vec2 c) {
        return c.y < point.y && tooFarBy(c.y);
    });
    auto last = std::partition_point(
        first, centres_.end(), [&](engine::Vec2 c) { return c.y <= point.y || !tooFarBy(c.y); });
    return std::none_of(first, last,
                        [&](engine::Vec2 c) { return c.distance(point) < kClearance; });
}

bool GetRowColIsNullByPos(const MapGrid& grid, const ObstacleSource& source, float windowHeight,
                          int x, int y) {
    FreePointIndex index;
    index.gather(grid, source, windowHeight);
    return index.isFree(x, y);
}

}  // namespace game
