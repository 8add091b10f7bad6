#include "game/core/free_point_index.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/portable_math.h"
#include "game/core/map_grid.h"

namespace game {

void FreePointIndex::gather(const MapGrid& grid, const ObstacleSource& source, float windowHeight,
                            float lowestY, float highestY) {
    gathered_.clear();
    centres_.clear();
    cellStart_.clear();
    bands_ = 0;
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
    if (gathered_.empty()) return;
    lowestCentre_ = gathered_.front().y;
    double highest = lowestCentre_;
    for (engine::Vec2 centre : gathered_) {
        lowestCentre_ = std::min(lowestCentre_, static_cast<double>(centre.y));
        highest = std::max(highest, static_cast<double>(centre.y));
    }
    bands_ = static_cast<std::size_t>((highest - lowestCentre_) / kCellSize) + 1;
    // A counting sort into the cells.
    cellStart_.assign(bands_ * kColumns + 1, 0);
    auto cellOf = [&](engine::Vec2 centre) {
        return bandOf(centre.y) * kColumns + columnOf(centre.x);
    };
    for (engine::Vec2 centre : gathered_) ++cellStart_[cellOf(centre) + 1];
    for (std::size_t cell = 1; cell < cellStart_.size(); ++cell)
        cellStart_[cell] += cellStart_[cell - 1];
    centres_.resize(gathered_.size());
    std::vector<std::size_t>& next = cellFill_;
    next.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (engine::Vec2 centre : gathered_) centres_[next[cellOf(centre)]++] = centre;
}

void FreePointIndex::keep(engine::Vec2 centre) {
    // A centre at no finite height blocks nothing, and would upset the cells; nor does one
    // farther to the side than any int point could be.
    constexpr double kFarSide = 4294967296.0;
    if (centre.y >= keepFrom_ && centre.y <= keepTo_ && std::fabs(centre.x) < kFarSide) {
        gathered_.push_back(centre);
    }
}

std::size_t FreePointIndex::wrapColumn(int64_t column) {
    const auto columns = static_cast<int64_t>(kColumns);
    return static_cast<std::size_t>((column % columns + columns) % columns);
}

std::size_t FreePointIndex::columnOf(double x) {
    return wrapColumn(static_cast<int64_t>(engine::portableFloor(x / kCellSize)));
}

std::size_t FreePointIndex::bandOf(double y) const {
    return static_cast<std::size_t>(engine::portableFloor((y - lowestCentre_) / kCellSize));
}

bool FreePointIndex::isFree(int x, int y) const {
    if (freeAtHeight(y)) return true;
    const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
    // A float distance is never below its float vertical or horizontal part: only centres less
    // than 51.5 points from the point in each direction can block, and every one of them lies
    // in the cells that meet the square 52 around it.
    const double px = point.x, py = point.y;
    const double bottom = engine::portableFloor((py - 52 - lowestCentre_) / kCellSize);
    const double top = engine::portableFloor((py + 52 - lowestCentre_) / kCellSize);
    if (top < 0 || bottom >= static_cast<double>(bands_)) return true;
    const std::size_t fromBand = bottom < 0 ? 0 : static_cast<std::size_t>(bottom);
    const std::size_t toBand = std::min(bands_ - 1, static_cast<std::size_t>(top));
    // The square is 104 wide: three columns at most, never the same cell twice.
    const auto left = static_cast<int64_t>(engine::portableFloor((px - 52) / kCellSize));
    const auto right = static_cast<int64_t>(engine::portableFloor((px + 52) / kCellSize));
    for (std::size_t band = fromBand; band <= toBand; ++band) {
        for (int64_t column = left; column <= right; ++column) {
            const std::size_t cell = band * kColumns + wrapColumn(column);
            for (std::size_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                if (centres_[i].distance(point) < kClearance) return false;
            }
        }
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
