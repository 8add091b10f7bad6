// What a frame costs on a full board, against what it must cost at the least: the same world's
// Box2D step alone, timed beside each frame (before it every other frame, after it otherwise),
// so both see the same load and the same caches. The two are compared by the thread's CPU time,
// which the load of a shared machine skews least; the time column is the frame's wall time.
//
//   BM_BoardFrame/rows:R/shot:S  a director frame of a board of R full rows, at rest (S = 0) or
//                                with a shot flying (S = 1): every timed frame starts with the
//                                board at rest, or with the shot on its way, or the benchmark
//                                fails. vs_bare: the frames over the bare steps; own_us: the
//                                game's own part of a frame (frame minus bare step), in
//                                microseconds; own_in_refs: that over a fixed piece of work
//                                timed beside every frame (ReferenceWork); own_vs_20rows (the
//                                tall board): own_in_refs over the same case's at 20 rows, so it
//                                shows what the rows out of sight cost whatever the worlds'
//                                contacts and whatever the machine's load in each case. bodies,
//                                contacts, joints: the world's, on average over the timed frames.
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
#include <map>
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

std::map<int64_t, double> g_ownAt20Rows;  // by shot: own_in_refs of the 20-row case

// The world alone: the game's own world (its bodies, joints and contact listener) stepped with
// the game's step, with nothing else of the frame. It moves the world on as a frame would.
double bareStepSeconds(b2World& world) {
    return ThreadCpuSecondsOf(
        [&] { world.Step(1.0f / 60, kVelocityIterations, kPositionIterations); });
}

// A fixed piece of work timed beside every frame, the same in every case: a world of 150
// bodies, each hung from an anchor by four springs that never settle, touching nothing and
// never asleep. The game's own part of a frame is compared between boards in its units, so that
// the speed a shared machine had while each case ran (its load changes from one to the next)
// drops out of the comparison.
class ReferenceWork {
public:
    ReferenceWork() : world_(b2Vec2(0, -10)) {
        world_.SetAllowSleeping(false);
        b2BodyDef anchorDef;
        b2Body* anchor = world_.CreateBody(&anchorDef);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.filter.maskBits = 0;  // no contacts: the same work at every step
        for (int i = 0; i < 150; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(static_cast<float>(i % 15), static_cast<float>(i / 15));
            b2Body* body = world_.CreateBody(&def);
            body->CreateFixture(&fixture);
            for (const b2Vec2 side :
                 {b2Vec2(0.2f, 0), b2Vec2(-0.2f, 0), b2Vec2(0, 0.2f), b2Vec2(0, -0.2f)}) {
                b2DistanceJointDef joint;
                joint.Initialize(anchor, body, def.position + side, def.position);
                b2LinearStiffness(joint.stiffness, joint.damping, 2.8f, 0, anchor, body);
                world_.CreateJoint(&joint);
            }
        }
    }
    double stepSeconds() {
        return ThreadCpuSecondsOf(
            [&] { world_.Step(1.0f / 60, kVelocityIterations, kPositionIterations); });
    }

private:
    b2World world_;
};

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

void BM_BoardFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const bool shot = state.range(1) != 0;
    auto board = std::make_unique<BoardRun>(rows);
    board->runToRest();
    ReferenceWork reference;
    double frames = 0, bare = 0, referenceSeconds = 0, bodies = 0, contacts = 0, joints = 0;
    long shots = 0, timed = 0;
    if (!shot && !BoardAtRest(board->map())) state.SkipWithError("the board does not come to rest");
    for (auto _ : state) {
        if (!readyForFrame(board, rows, shot, shots)) {
            state.SkipWithError(shot ? "the shot is not in flight" : "the board is not at rest");
            return;
        }
        b2World& world = *board->map().world();
        bodies += world.GetBodyCount();
        contacts += world.GetContactCount();
        joints += world.GetJointCount();
        // The bare step goes first every other frame: on a loaded machine the caches are cold
        // for whichever goes first, and so that weighs on both alike.
        const bool bareFirst = timed++ % 2 != 0;
        if (bareFirst) bare += bareStepSeconds(world);
        double wall = 0;
        frames += ThreadCpuSecondsOf([&] { wall = SecondsOf([&] { board->runFrame(); }); });
        if (!bareFirst) bare += bareStepSeconds(world);
        referenceSeconds += reference.stepSeconds();
        state.SetIterationTime(wall);
    }
    if (!shot && !BoardAtRest(board->map())) {
        state.SkipWithError("the board did not stay at rest");
        return;
    }
    const double count = static_cast<double>(state.iterations());
    const double own = (frames - bare) / count;
    state.counters["vs_bare"] = frames / bare;
    state.counters["own_us"] = own * 1e6;
    state.counters["bodies"] = bodies / count;
    state.counters["contacts"] = contacts / count;
    state.counters["joints"] = joints / count;
    if (shot) state.counters["shots"] = static_cast<double>(shots);
    const double ownInReferences = own / (referenceSeconds / count);
    state.counters["own_in_refs"] = ownInReferences;
    if (rows == 20) g_ownAt20Rows[state.range(1)] = ownInReferences;
    if (rows > 20 && g_ownAt20Rows.count(state.range(1))) {
        state.counters["own_vs_20rows"] = ownInReferences / g_ownAt20Rows[state.range(1)];
    }
}
// A grid of 200 full rows has no cell left for a shot, which would fly on and vanish: with a
// shot, the tall board keeps its five lowest rows free.
BENCHMARK(BM_BoardFrame)
    ->ArgNames({"rows", "shot"})
    ->Args({20, 0})
    ->Args({200, 0})
    ->Args({20, 1})
    ->Args({195, 1})
    ->Iterations(6000)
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
