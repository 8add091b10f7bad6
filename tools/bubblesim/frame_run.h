#pragma once
// The game running in this process on the headless runner, frame by frame at 1/60 s on a manual
// clock: one level started directly (GameRun) or the whole application from its launch
// (AppRun). Playing a level (LevelPlay) needs only what this gives.
//
// Ending a run also leaves the director with the 720 x 1280 screen a new run starts from.

#include <chrono>
#include <cstdint>

#include "engine/backend/headless/headless_runner.h"
#include "engine/base/geometry.h"

namespace game {
class GameshooterScene;
class MapLayer;
}  // namespace game

namespace bubblesim {

class FrameRun {
public:
    virtual ~FrameRun();
    FrameRun(const FrameRun&) = delete;
    FrameRun& operator=(const FrameRun&) = delete;

    // The running level's game scene layer; null when no level runs.
    virtual game::GameshooterScene* game() const = 0;
    game::MapLayer* map() const;

    void runFrame();

    // What every run of this process has spent in the game's own frames so far, for the
    // benchmarks to tell the simulator's part of a run from the game's.
    struct GameTime {
        int64_t frames = 0;
        double cpuSeconds = 0;      // of the thread that ran them
        double playCpuSeconds = 0;  // from each run's first frame to its last, with what the
                                    // simulator did between them
    };
    static GameTime gameTimeSoFar() { return gameTime_; }
    // Frames at most as fast as the wall clock (1/60 s each): for a run with the Java host, whose
    // threads keep real time. Off by default: frames run as fast as they can.
    void keepRealTime(bool on) { realTime_ = on; }
    int64_t frames() const { return frames_; }
    // The run has used its --max-seconds.
    bool outOfTime() const { return frames_ >= frameLimit_; }
    int64_t framesLeft() const { return frameLimit_ - frames_; }

    // A tap (down and up, touch id 0) at a point of the map layer, dispatched on the next frame.
    void tap(engine::Vec2 fieldPoint);
    engine::HeadlessRunner& runner() { return runner_; }

protected:
    FrameRun(engine::Size framePixels, double maxSeconds);
    // After every frame.
    virtual void frameDone() {}

private:
    engine::HeadlessRunner runner_;
    int64_t frames_ = 0;
    int64_t frameLimit_ = 0;
    bool realTime_ = false;
    std::chrono::steady_clock::time_point nextFrame_;
    double lastFrameEnd_ = 0;  // thread CPU seconds
    static GameTime gameTime_;
};

}  // namespace bubblesim
