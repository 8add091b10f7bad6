// A strong bot's run as `bubblesim bot --strength strong` makes it on a shipped level: each shot
// plays its twelve best aims ahead in forked copies of the game, and the copies' CPU time is
// most of the run's.
//
//   BM_StrongBotRun/level:57  `bubblesim bot --level 57 --seed 1 --strength strong` to the
//                             level's end. shots_per_cpu_s: the run's shots over the CPU seconds
//                             of the command and of every copy it forked (user and system);
//                             copies_share: the copies' part of those seconds.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <sstream>
#include <string>

#include "bench/game/board_run.h"
#include "tools/bubblesim/dispatcher.h"

namespace game {
namespace {

// User and system seconds of the children this process has waited for.
double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int CountOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

void BM_StrongBotRun(benchmark::State& state) {
    const std::string level = std::to_string(state.range(0));
    double cpu = 0, copiesCpu = 0;
    int shots = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        const double childrenBefore = ChildrenCpuSeconds();
        const double own = ThreadCpuSecondsOf([&] {
            bubblesim::RunBubblesim({"--content", BUBBLE_CONTENT, "bot", "--level", level, "--seed",
                                     "1", "--strength", "strong"},
                                    out, err);
        });
        const double copies = ChildrenCpuSeconds() - childrenBefore;
        const std::string lines = out.str();
        if (lines.find("\"event\":\"end\"") == std::string::npos) {
            state.SkipWithError("the strong bot did not play the level to its end");
            break;
        }
        cpu += own + copies;
        copiesCpu += copies;
        shots += CountOf(lines, "\"event\":\"shot\"");
        state.SetIterationTime(own + copies);
    }
    if (cpu <= 0) return;
    state.counters["shots_per_cpu_s"] = double(shots) / cpu;
    state.counters["copies_share"] = copiesCpu / cpu;
    state.counters["shots"] = double(shots) / double(state.iterations());
}
BENCHMARK(BM_StrongBotRun)
    ->ArgName("level")
    ->Arg(57)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
