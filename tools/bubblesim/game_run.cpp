#include "tools/bubblesim/game_run.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/director/director.h"
#include "game/app/level_start.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"

namespace bubblesim {

GameRun::GameRun(const RunOptions& options, const std::string& settingsFolder)
    : runner_(options.framePixels),
      app_(game::LaunchOptions{options.framePixels, settingsFolder}),
      frameLimit_(std::llround(options.maxSeconds / engine::HeadlessRunner::kFrameTime)) {
    engine::Random::shared().seed(options.seed);
    app_.startUp();
    game::RegisterAnimations();
    game_ = game::StartLevel(options.level);
}

GameRun::~GameRun() {
    constexpr engine::Size kDesignSize{720, 1280};
    engine::Director& director = engine::Director::shared();
    director.end();
    director.setFrameSize(kDesignSize);
    director.setDesignResolution(kDesignSize, engine::ResolutionPolicy::FixedWidth);
}

game::MapLayer* GameRun::map() const {
    return game_ ? game_->mapLayer() : nullptr;
}

void GameRun::runFrame() {
    runner_.runFrame();
    ++frames_;
}

void GameRun::tap(engine::Vec2 fieldPoint) {
    game::MapLayer* field = map();
    runner_.tap(field ? field->convertToWorldSpace(fieldPoint) : fieldPoint);
}

}  // namespace bubblesim
