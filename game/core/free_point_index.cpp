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
    bandStart_.clear();
    if (centres_.empty()) return;
    lowestCentre_ = centres_.front().y;
    const double span = static_cast<double>(centres_.back().y) - lowestCentre_;
    const auto bands = static_cast<std::size_t>(span / kBandHeight) + 1;
    std::size_t first = 0;
    for (std::size_t band = 0; band < bands; ++band) {
        const double floor = lowestCentre_ + static_cast<double>(band) * kBandHeight;
        while (first < centres_.size() && centres_[first].y < floor) ++first;
        bandStart_.push_back(first);
    }
}

void FreePointIndex::keep(engine::Vec2 centre) {
    // A centre at no finite height blocks nothing, and would upset the sort.
    if (centre.y >= keepFrom_ && centre.y <= keepTo_) centres_.push_back(centre);
}

bool FreePointIndex::isFree(int x, int y) const {
    if (centres_.empty()) return true;
    const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
    // A float distance is never below its float vertical part: only centres less than 51.5
    // points above or below the point can block, and every one of them lies between 52 below
    // and 52 above. The walk starts at the band that holds the lower bound.
    const double from = static_cast<double>(point.y) - 52;
    const double to = static_cast<double>(point.y) + 52;
    const double band = std::floor((from - lowestCentre_) / kBandHeight);
    if (band >= static_cast<double>(bandStart_.size())) return true;
    const std::size_t start = band < 0 ? 0 : bandStart_[static_cast<std::size_t>(band)];
    for (std::size_t i = start; i < centres_.size() && centres_[i].y <= to; ++i) {
        if (centres_[i].distance(point) < kClearance) return false;
    }
    return true;
}

bool GetRowColIsNullByPos(const MapGrid& grid, const ObstacleSource& source, float windowHeight,
                          int x, int y) {
    FreePointIndex index;
    index.gather(grid, source, windowHeight);
    return index.isFree(x, y);
}

}  // namespace game
