#pragma once
// The game running in this process on the headless runner, frame by frame at 1/60 s on a manual
// clock: one level started directly (GameRun) or the whole application from its launch
// (AppRun). Playing a level (LevelPlay) needs only what this gives.
//
// Ending a run also leaves the director with the 720 x 1280 screen a new run starts from.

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
    int64_t frames() const { return frames_; }
    // The run has used its --max-seconds.
    bool outOfTime() const { return frames_ >= frameLimit_; }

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
};

}  // namespace bubblesim
