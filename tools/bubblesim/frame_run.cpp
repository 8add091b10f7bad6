/*
 * Steps a headless game and counts its frames against a limit fixed at construction.
 */
#include "tools/bubblesim/frame_run.h"

#include <cmath>

#include "engine/director/director.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"

namespace bubblesim {

// The limit is kept in frames, rounded to the nearest: at 1/60 s a frame, 2 seconds give 120.
FrameRun::FrameRun(engine::Size framePixels, double maxSeconds)
    : runner_(framePixels),
      frameLimit_(std::llround(maxSeconds / engine::HeadlessRunner::kFrameTime)) {}

// Runs after the derived class's members are gone but while runner_ still exists.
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
    runner_.runFrame();
    ++frames_;
    frameDone();
}

void FrameRun::tap(engine::Vec2 fieldPoint) {
    game::MapLayer* field = map();
    // Without a map layer the point is passed on unconverted.
    runner_.tap(field ? field->convertToWorldSpace(fieldPoint) : fieldPoint);
}

}  // namespace bubblesim
