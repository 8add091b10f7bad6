// A bot run as `bubblesim bot` makes it, on a level of 195 full rows (of the grid's 200: the
// shots need cells to settle in), for what the simulator adds to the game's frames.
//
//   BM_BotRun/rows:195  `bubblesim bot --level 1` to the level's end (20 shots). frames_per_cpu_s:
//                       the run's frames over the CPU seconds of the whole command (the level's
//                       start and teardown too); simulator_share: of the CPU seconds from the
//                       first frame to the last, the part spent outside the game's frames
//                       (watching the shots, hashing the board, aiming, printing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "bench/game/board_run.h"
#include "tools/bubblesim/dispatcher.h"
#include "tools/bubblesim/frame_run.h"

namespace game {
namespace {

constexpr int kShots = 20;

void BM_BotRun(benchmark::State& state) {
    const std::filesystem::path root =
        BoardContent(static_cast<int>(state.range(0)), {"red", "yellow", "green", "blue"}, kShots);
    double cpu = 0, gameCpu = 0, playCpu = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        const bubblesim::FrameRun::GameTime before = bubblesim::FrameRun::gameTimeSoFar();
        const double seconds = ThreadCpuSecondsOf([&] {
            bubblesim::RunBubblesim({"--content", root.string(), "bot", "--level", "1"}, out, err);
        });
        const bubblesim::FrameRun::GameTime after = bubblesim::FrameRun::gameTimeSoFar();
        // The run must have played its shots to the level's end.
        const std::string lines = out.str();
        if (lines.find("\"event\":\"end\"") == std::string::npos ||
            lines.find("\"index\":" + std::to_string(kShots - 1) + ",") == std::string::npos) {
            state.SkipWithError("the bot did not play its shots to the end");
            break;
        }
        cpu += seconds;
        gameCpu += after.cpuSeconds - before.cpuSeconds;
        playCpu += after.playCpuSeconds - before.playCpuSeconds;
        frames += after.frames - before.frames;
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(root);
    if (cpu <= 0 || playCpu <= 0) return;
    state.counters["frames_per_cpu_s"] = double(frames) / cpu;
    state.counters["simulator_share"] = 1 - gameCpu / playCpu;
    state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_BotRun)->ArgName("rows")->Arg(195)->Iterations(3)->UseManualTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace game
