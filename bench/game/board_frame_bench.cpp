// What a frame costs on a full board, against what it must cost at the least: the same world's
// Box2D step alone, timed in the same run.
//
//   BM_BoardFrame/rows:R/shot:S  a director frame of a board of R full rows, at rest (S = 0) or
//                                with a shot flying (S = 1). vs_bare: the frame over the bare
//                                step; vs_20rows (200 rows): the frame over the same case's at
//                                20 rows, so it shows what the rows out of sight cost.
//   BM_OpeningScroll/rows:200    the opening scroll of a tall board, up to the launcher's first
//                                bubble: worst_vs_median, its worst frame over its median frame;
//                                worst_vs_rest, over a frame of the board at rest afterwards.
//   BM_StartUp                   launch to the first frame of a level: vs_read, over the time to
//                                read every content file's bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "bench/game/board_run.h"
#include "game/core/map_layer.h"
#include "game/core/physics_world.h"

namespace game {
namespace {

std::map<int64_t, double> g_frameAt20Rows;  // by shot: the 20-row frame, for vs_20rows

// The world alone: the game's own world (its bodies, joints and contact listener) stepped with
// the game's step, with nothing else of the frame. Timed after the frames, as it moves the world
// on.
double bareStepSeconds(b2World& world, int steps) {
    const double seconds = SecondsOf([&] {
        for (int i = 0; i < steps; ++i) {
            world.Step(1.0f / 60, kVelocityIterations, kPositionIterations);
        }
    });
    return seconds / steps;
}

void BM_BoardFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const bool shot = state.range(1) != 0;
    BoardRun board(rows);
    board.runToRest();
    for (auto _ : state) {
        if (shot && !board.shotInFlight()) {
            state.PauseTiming();
            board.fire();
            state.ResumeTiming();
        }
        board.frame();
    }
    const double frame = board.secondsPerFrame();
    const double bare = bareStepSeconds(*board.map().world(), 200);
    state.counters["vs_bare"] = frame / bare;
    state.counters["bodies"] = board.map().world()->GetBodyCount();
    state.counters["joints"] = board.map().world()->GetJointCount();
    if (rows == 20) g_frameAt20Rows[state.range(1)] = frame;
    if (rows == 200 && g_frameAt20Rows.count(state.range(1))) {
        state.counters["vs_20rows"] = frame / g_frameAt20Rows[state.range(1)];
    }
}
BENCHMARK(BM_BoardFrame)
    ->ArgNames({"rows", "shot"})
    ->ArgsProduct({{20, 200}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

double median(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_OpeningScroll(benchmark::State& state) {
    double worstOverMedian = 0, worstOverRest = 0;
    for (auto _ : state) {
        BoardRun board(static_cast<int>(state.range(0)));
        std::vector<double> frames;
        while (!board.map().getMapReady() && frames.size() < std::size_t{60} * 120) {
            frames.push_back(SecondsOf([&] { board.frame(); }));
        }
        state.SetIterationTime(board.secondsPerFrame() * double(frames.size()));
        if (frames.empty()) continue;
        const double worst = *std::max_element(frames.begin(), frames.end());
        worstOverMedian = std::max(worstOverMedian, worst / median(frames));
        // Two seconds of the board at rest, the launcher loaded, as play goes on.
        std::vector<double> rest(120);
        for (double& frame : rest) frame = SecondsOf([&] { board.frame(); });
        worstOverRest = std::max(worstOverRest, worst / median(rest));
    }
    state.counters["worst_vs_median"] = worstOverMedian;
    state.counters["worst_vs_rest"] = worstOverRest;
}
BENCHMARK(BM_OpeningScroll)
    ->ArgName("rows")
    ->Arg(200)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every byte of every content file, read as the game reads a file.
double readAllContentSeconds() {
    return SecondsOf([] {
        std::vector<char> bytes;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(BUBBLE_CONTENT)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            benchmark::DoNotOptimize(bytes.data());
        }
    });
}

void BM_StartUp(benchmark::State& state) {
    double startUp = 0, read = 0;
    for (auto _ : state) {
        read += readAllContentSeconds();
        const double launch = FirstStartToFirstFrameSeconds();
        startUp += launch;
        state.SetIterationTime(launch);
    }
    state.counters["vs_read"] = startUp / read;
}
BENCHMARK(BM_StartUp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
