/*
 * Steps the game on the headless runner one frame at a time and meters the thread's CPU time
 * around each step. runFrame() may first wait for the wall clock, then runs the frame, adds its
 * cost to totals shared by the runs of the process, and last calls frameDone(). Destroying a run
 * ends the shared director, so runs must follow one another.
 */
#include "tools/bubblesim/frame_run.h"

#include <cmath>
#include <ctime>
#include <thread>

#include "engine/director/director.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"

namespace bubblesim {

namespace {

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace

FrameRun::GameTime FrameRun::gameTime_;

FrameRun::FrameRun(engine::Size framePixels, double maxSeconds)
    : runner_(framePixels),
      frameLimit_(std::llround(maxSeconds / engine::HeadlessRunner::kFrameTime)) {}

FrameRun::~FrameRun() {
    constexpr engine::Size kDesignSize{720, 1280};
    engine::Director& director = engine::Director::shared();
    director.end();
    director.setFrameSize(kDesignSize);
    director.setDesignResolution(kDesignSize, engine::ResolutionPolicy::FixedWidth);
}

game::MapLayer* FrameRun::map() const {
    game::GameshooterScene* level = game();
    return level ? level->mapLayer() : nullptr;
}

void FrameRun::runFrame() {
    if (realTime_) {
        const auto now = std::chrono::steady_clock::now();
        if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
        // Counting from the later of now and the planned time lets a slow frame push the schedule
        // back, so later frames do not hurry to catch up.
        nextFrame_ = std::max(now, nextFrame_) +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(engine::HeadlessRunner::kFrameTime));
    }
    const double start = threadCpuSeconds();
    runner_.runFrame();
    const double end = threadCpuSeconds();
    gameTime_.cpuSeconds += end - start;
    // The first frame has no earlier end and uses its own start: frames at 1.0-1.2 and 1.5-1.6 s
    // add 0.3 to cpuSeconds but 0.6 to playCpuSeconds.
    gameTime_.playCpuSeconds += end - (frames_ > 0 ? lastFrameEnd_ : start);
    lastFrameEnd_ = end;
    ++gameTime_.frames;
    ++frames_;
    frameDone();
}

void FrameRun::tap(engine::Vec2 fieldPoint) {
    game::MapLayer* field = map();
    runner_.tap(field ? field->convertToWorldSpace(fieldPoint) : fieldPoint);
}

}  // namespace bubblesim
