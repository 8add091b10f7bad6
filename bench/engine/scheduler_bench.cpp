// What unscheduling costs as a scene goes: every node unschedules itself, most of them with
// nothing scheduled, a few with a per-frame update (the armatures of a full board).
//
//   BM_UnscheduleScene/nodes:N  N targets, one in eight with an update: ns_per_node, the time
//                               of unscheduling them all over N, the same whatever N.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scheduler/scheduler.h"

namespace engine {
namespace {

struct Target : Ref {};

void BM_UnscheduleScene(benchmark::State& state) {
    const auto nodes = static_cast<std::size_t>(state.range(0));
    std::vector<RefPtr<Target>> targets;
    for (std::size_t i = 0; i < nodes; ++i) targets.push_back(make<Target>());
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Scheduler scheduler;
        for (std::size_t i = 0; i < nodes; i += 8)
            scheduler.scheduleUpdate(targets[i].get(), [](float) {});
        scheduler.update(1.0f / 60);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (auto& target : targets) scheduler.unscheduleAll(target.get());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ns_per_node"] =
        seconds * 1e9 / (static_cast<double>(nodes) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UnscheduleScene)->ArgName("nodes")->Arg(2000)->Arg(20000);

}  // namespace
}  // namespace engine
