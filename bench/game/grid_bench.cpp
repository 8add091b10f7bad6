// The grid look-ups that run every frame or every shot: the nearest empty cell (each contact of
// a shot), and the aim guide's free-point test (up to 21 points a frame while aiming).

#include <benchmark/benchmark.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "game/core/aim_guide.h"
#include "game/core/free_point_index.h"
#include "game/core/grid_scan.h"
#include "game/core/map_grid.h"

namespace game {
namespace {

constexpr float kHeight = 1280;

// Bubbles are only addresses to the grid; this answers what the free-point test asks of them.
class BenchBubbles : public ObstacleSource {
public:
    explicit BenchBubbles(std::size_t count) : storage_(count), views_(count) {}
    Bubble* bubble(std::size_t i) { return reinterpret_cast<Bubble*>(&storage_[i]); }
    void describe(std::size_t i, ObstacleView view) { views_[i] = view; }
    ObstacleView describeObstacle(const Bubble* bubble) const override {
        auto i = reinterpret_cast<const std::max_align_t*>(bubble) - storage_.data();
        return views_[i];
    }

private:
    std::vector<std::max_align_t> storage_;
    std::vector<ObstacleView> views_;
};

// A level: the top `rows` rows full, every 9th bubble spreading over its neighbours.
void fillRows(MapGrid& grid, BenchBubbles& bubbles, int rows) {
    std::size_t n = 0;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col, ++n) {
            grid.placeBubble({row, col}, bubbles.bubble(n));
            ObstacleView view;
            view.counted = true;
            view.spreads = n % 9 == 0;
            view.cell = {row, col};
            view.nodePosition =
                grid.cellCentre(row, col, kHeight) - engine::Vec2(0, grid.offsetY());
            bubbles.describe(n, view);
        }
    }
}

std::vector<engine::Vec2> randomPoints(int count) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> xs(20, 700), ys(300, 1250);
    std::vector<engine::Vec2> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) points.push_back({xs(random), ys(random)});
    return points;
}

template <class LookUp>
void nearestEmptyCells(benchmark::State& state, LookUp lookUp) {
    BenchBubbles bubbles(kGridCells);
    MapGrid grid;
    fillRows(grid, bubbles, static_cast<int>(state.range(0)));
    const std::vector<engine::Vec2> points = randomPoints(256);
    std::size_t i = 0;
    for (auto _ : state) {
        const engine::Vec2 p = points[i++ % points.size()];
        benchmark::DoNotOptimize(lookUp(grid, static_cast<int>(p.x), static_cast<int>(p.y)));
    }
}

// The argument is the number of full rows hanging from the top.
void BM_NearestEmptyCell(benchmark::State& state) {
    nearestEmptyCells(state, [](const MapGrid& grid, int x, int y) {
        return grid.nearestEmptyCell(x, y, kHeight);
    });
}
BENCHMARK(BM_NearestEmptyCell)->Arg(12)->Arg(100)->Arg(199);

void BM_NearestEmptyCellScanningAll(benchmark::State& state) {
    nearestEmptyCells(
        state, [](const MapGrid& grid, int x, int y) { return scanAllCells(grid, x, y, kHeight); });
}
BENCHMARK(BM_NearestEmptyCellScanningAll)->Arg(12)->Arg(100)->Arg(199);

// One aiming frame's worth of free-point questions: gather the obstacles, ask 21 points.
void BM_FreePointFrame(benchmark::State& state) {
    BenchBubbles bubbles(kGridCells);
    MapGrid grid;
    fillRows(grid, bubbles, static_cast<int>(state.range(0)));
    const std::vector<engine::Vec2> points = randomPoints(kGuideDotCount);
    FreePointIndex index;
    for (auto _ : state) {
        index.gather(grid, bubbles, kHeight);
        for (engine::Vec2 p : points) {
            benchmark::DoNotOptimize(index.isFree(static_cast<int>(p.x), static_cast<int>(p.y)));
        }
    }
}
BENCHMARK(BM_FreePointFrame)->Arg(12)->Arg(100)->Arg(199);

// A whole aim guide frame over a tall map scrolled so its lowest rows hang above the launcher.
void BM_AimGuideFrame(benchmark::State& state) {
    BenchBubbles bubbles(kGridCells);
    MapGrid grid;
    const int rows = static_cast<int>(state.range(0));
    grid.setOffsetY(static_cast<float>(rows * kRowPitch - 700));
    fillRows(grid, bubbles, rows);
    GuideAim aim;
    aim.ballPoint = {360, 344};
    aim.cuePoint = {500, 900};
    aim.topLimit = 1100;
    FreePointIndex index;
    for (auto _ : state) {
        aim.phase = nextGuidePhase(aim.phase);
        const HeightBand band = guideTestBand(aim);
        index.gather(grid, bubbles, kHeight, band.low, band.high);
        benchmark::DoNotOptimize(traceGuide(aim, index));
    }
}
BENCHMARK(BM_AimGuideFrame)->Arg(12)->Arg(199);

}  // namespace
}  // namespace game
