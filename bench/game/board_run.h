#pragma once
// A board for the benchmarks: the shipped content with a generated level whose rows are all
// full of ordinary bubbles, started as the game starts a level, on the headless runner.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_runner.h"
#include "game/app/app_entry.h"

namespace game {

class GameshooterScene;
class MapLayer;

// The shipped content, linked, with a level 1 of `rows` full rows (1 to 200) in place of its
// levels, in a temporary folder that the caller removes, with an empty settings folder in it.
// The colours follow a pattern without three alike in a row, so the board stays as it is at
// rest; the launcher loads `shotKeys`, in equal shares, `balls` times.
std::filesystem::path BoardContent(int rows, const std::vector<std::string>& shotKeys, int balls);

class BoardRun {
public:
    // `rows` from 1 to 200.
    explicit BoardRun(int rows);
    ~BoardRun();

    MapLayer& map() const;
    // One frame; its time goes to the total.
    void frame();
    // One frame, untimed.
    void runFrame() { runner_.runFrame(); }
    // Frames until the opening scroll is over and the launcher is loaded.
    void runToRest();
    // Fires the ready bubble towards a side wall, so it flies a while, and runs the frame of the
    // tap: true when the shot is then on its way (false when none was loaded or the game
    // refused the tap).
    bool fire();
    // The last bubble fired is still on its way.
    bool shotInFlight() const;

    double secondsPerFrame() const { return frames_ ? seconds_ / frames_ : 0; }

private:
    std::filesystem::path root_;
    engine::HeadlessRunner runner_;
    std::unique_ptr<AppEntry> app_;
    GameshooterScene* game_ = nullptr;
    double seconds_ = 0;
    long frames_ = 0;
    long shots_ = 0;
    const void* fired_ = nullptr;  // the bubble of the last tap, never dereferenced
};

// The seconds `work` takes, by the steady clock.
template <class Work>
double SecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The CPU seconds of this process so far, and of the calling thread.
double ProcessCpuSeconds();
double ThreadCpuSeconds();

// The CPU seconds the calling thread spends on `work`: what the load of a shared machine skews
// least (no time waiting for a core is counted).
template <class Work>
double ThreadCpuSecondsOf(Work work) {
    const double start = ThreadCpuSeconds();
    work();
    return ThreadCpuSeconds() - start;
}

struct Elapsed {
    double wall = 0;
    double cpu = 0;
};

// The wall and CPU seconds `work` takes.
template <class Work>
Elapsed ElapsedOf(Work work) {
    const double cpu = ProcessCpuSeconds();
    const double wall = SecondsOf(work);
    return {wall, ProcessCpuSeconds() - cpu};
}

// A start on the shipped content with the settings folder `settings` (an empty one for a first
// start, whose start-up writes the progress it fills): the application's start-up, its
// animations and level 1 up to its first frame. The time it took.
Elapsed StartToFirstFrame(const std::filesystem::path& settings);

}  // namespace game
