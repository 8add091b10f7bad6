// What a frame costs on a full board, against what it must cost at the least: the same world's
// Box2D step alone, timed beside each frame (before it every other frame, after it otherwise),
// so both see the same load and the same caches. The two are compared by the thread's CPU time,
// which the load of a shared machine skews least; the time column is the frames' wall time.
//
//   BM_BoardFrame/shot:S         director frames of a board of 20 full rows and of one of 200
//                                (195 with a shot, kept free for it), 6000 of each in turns of
//                                500, at rest (S = 0) or with a shot flying (S = 1): every timed
//                                frame starts with the board at rest, or with the shot on its
//                                way, or the benchmark fails. For each board (counter suffix
//                                _Rrows): vs_bare, the frames over the bare steps; own_us, the
//                                game's own part of a frame (frame minus bare step) in
//                                microseconds; frame_us, a frame's wall time in microseconds;
//                                bodies, contacts, joints, the world's on average
//                                over the timed frames; shots, those fired. own_vs_20rows: the
//                                tall board's own_us over the 20-row board's, so it shows what
//                                the rows out of sight cost whatever the worlds' contacts; the
//                                turns keep a change of the machine's load out of it.
//   BM_OpeningScroll/rows:200    the opening scroll of a tall board, up to the launcher's first
//                                bubble: worst_vs_median, its worst frame over its median frame;
//                                worst_vs_rest, over a frame of the board at rest afterwards.
//   BM_StartUp/first:F           launch to the first frame of a level, a first start (F = 1: a
//                                fresh settings folder, the progress it fills written with its
//                                two syncs before that frame) or a later one (F = 0, the usual
//                                case): vs_read, over the time to read every content file's
//                                bytes as the game reads a file, by wall time; cpu_vs_read, by
//                                the process's CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/board_run.h"
#include "engine/content/file_access.h"
#include "game/core/board_state.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer.h"
#include "game/core/physics_world.h"

namespace game {
namespace {

// The world alone: the game's own world (its bodies, joints and contact listener) stepped with
// the game's step, with nothing else of the frame. It moves the world on as a frame would.
double bareStepSeconds(b2World& world) {
    return ThreadCpuSecondsOf(
        [&] { world.Step(1.0f / 60, kVelocityIterations, kPositionIterations); });
}

// Shots on one board before a fresh one is made, so the board stays about its rows.
constexpr long kShotsPerBoard = 22;

// Brings the board to the case a timed frame measures: at rest, or with a shot on its way (a
// fresh board when this one has taken its shots). At rest, only the launcher and the scroll are
// looked at: a look at every bubble (BoardAtRest, before the first timed frame and after the
// last) would leave the caches cold for the frame, the more so the larger the board.
bool readyForFrame(std::unique_ptr<BoardRun>& board, int rows, bool shot, long& shots) {
    const MapLayer& map = board->map();
    if (!shot)
        return LauncherLoaded(map) && !map.moveLayer()->getIsMoving() && !board->shotInFlight();
    if (board->shotInFlight()) return true;
    if (shots > 0 && shots % kShotsPerBoard == 0) {
        board.reset();  // one game at a time: the director and the content root are shared
        board = std::make_unique<BoardRun>(rows);
        board->runToRest();
    }
    ++shots;
    return board->fire();
}

// Timed frames of one board before the other's turn: the two boards' frames are spread over the
// whole run, so that a change in the machine's load weighs on both alike.
constexpr long kBlockFrames = 500;
constexpr benchmark::IterationCount kFramesPerBoard = 6000;

// What the timed frames of one board cost.
struct Tally {
    double frames = 0, bare = 0, wall = 0, bodies = 0, contacts = 0, joints = 0;
    long timed = 0, shots = 0;
    double own() const { return (frames - bare) / static_cast<double>(timed); }
};

void BM_BoardFrame(benchmark::State& state) {
    const bool shot = state.range(0) != 0;
    // A grid of 200 full rows has no cell left for a shot, which would fly on and vanish: with a
    // shot, the tall board keeps its five lowest rows free.
    const int rowsOf[2] = {20, shot ? 195 : 200};
    Tally tallies[2];
    std::unique_ptr<BoardRun> board;
    int current = -1;
    auto stillAtRest = [&] { return shot || !board || BoardAtRest(board->map()); };
    for (auto _ : state) {
        const int which =
            static_cast<int>((tallies[0].timed + tallies[1].timed) / kBlockFrames % 2);
        if (which != current) {
            if (!stillAtRest()) {
                state.SkipWithError("the board did not stay at rest");
                return;
            }
            board.reset();  // one game at a time: the director and the content root are shared
            board = std::make_unique<BoardRun>(rowsOf[which]);
            board->runToRest();
            current = which;
            if (!stillAtRest()) {
                state.SkipWithError("the board does not come to rest");
                return;
            }
        }
        Tally& tally = tallies[which];
        if (!readyForFrame(board, rowsOf[which], shot, tally.shots)) {
            state.SkipWithError(shot ? "the shot is not in flight" : "the board is not at rest");
            return;
        }
        b2World& world = *board->map().world();
        tally.bodies += world.GetBodyCount();
        tally.contacts += world.GetContactCount();
        tally.joints += world.GetJointCount();
        // The bare step goes first every other frame: on a loaded machine the caches are cold
        // for whichever goes first, and so that weighs on both alike.
        const bool bareFirst = tally.timed++ % 2 != 0;
        if (bareFirst) tally.bare += bareStepSeconds(world);
        double wall = 0;
        tally.frames += ThreadCpuSecondsOf([&] { wall = SecondsOf([&] { board->runFrame(); }); });
        if (!bareFirst) tally.bare += bareStepSeconds(world);
        tally.wall += wall;
        state.SetIterationTime(wall);
    }
    if (!stillAtRest()) {
        state.SkipWithError("the board did not stay at rest");
        return;
    }
    for (int which : {0, 1}) {
        const Tally& tally = tallies[which];
        if (tally.timed == 0) return;
        const std::string rows = "_" + std::to_string(rowsOf[which]) + "rows";
        const double count = static_cast<double>(tally.timed);
        state.counters["vs_bare" + rows] = tally.frames / tally.bare;
        state.counters["own_us" + rows] = tally.own() * 1e6;
        state.counters["frame_us" + rows] = tally.wall / count * 1e6;
        state.counters["bodies" + rows] = tally.bodies / count;
        state.counters["contacts" + rows] = tally.contacts / count;
        state.counters["joints" + rows] = tally.joints / count;
        if (shot) state.counters["shots" + rows] = static_cast<double>(tally.shots);
    }
    state.counters["own_vs_20rows"] = tallies[1].own() / tallies[0].own();
}
BENCHMARK(BM_BoardFrame)
    ->ArgName("shot")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2 * kFramesPerBoard)
    ->UseManualTime()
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

// Every byte of every content file, read as the game reads one (FileAccess::readAll).
void ReadAllContent() {
    const std::filesystem::path root(BUBBLE_CONTENT);
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            paths.push_back(entry.path().lexically_relative(root).generic_string());
        }
    }
    engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
    std::string bytes;
    for (const std::string& path : paths) {
        engine::FileAccess::shared().readAll(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_StartUp(benchmark::State& state) {
    const bool first = state.range(0) != 0;
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() / "bubble-bench-start-up";
    auto freshFolder = [&] {
        std::filesystem::remove_all(settings);
        std::filesystem::create_directories(settings);
    };
    freshFolder();
    if (!first) StartToFirstFrame(settings);  // the first start, untimed: the later ones count
    Elapsed startUp, read;
    for (auto _ : state) {
        if (first) freshFolder();
        // Alternated, so that load on the machine weighs on both alike.
        const Elapsed readOnce = ElapsedOf([] { ReadAllContent(); });
        const Elapsed launch = StartToFirstFrame(settings);
        read.wall += readOnce.wall;
        read.cpu += readOnce.cpu;
        startUp.wall += launch.wall;
        startUp.cpu += launch.cpu;
        state.SetIterationTime(launch.wall);
    }
    std::filesystem::remove_all(settings);
    state.counters["vs_read"] = startUp.wall / read.wall;
    state.counters["cpu_vs_read"] = startUp.cpu / read.cpu;
}
BENCHMARK(BM_StartUp)
    ->ArgName("first")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
