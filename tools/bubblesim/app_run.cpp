/*
 * Seeds the shared random source, launches the application, and from then on keeps the name of the
 * top-most screen and the frame it appeared on. frameDone writes that pair and prints the change;
 * settle reads the frame to decide when the application has come to rest.
 */
#include "tools/bubblesim/app_run.h"

#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/world_tags.h"
#include "tools/bubblesim/app_screens.h"
#include "tools/bubblesim/json_output.h"

namespace bubblesim {

AppRun::AppRun(const RunOptions& options, const std::string& settingsFolder, std::ostream& out)
    : FrameRun(options.framePixels, options.maxSeconds),
      app_(game::LaunchOptions{settingsFolder, options.colorBlind}),
      out_(out) {
    // Seeding comes before the launch, so whatever the launch draws from the shared source already
    // follows the run's seed.
    engine::Random::shared().seed(options.seed);
    launched_ = engine::HeadlessRunner::launch() && engine::Director::shared().runningScene();
    if (launched_) frameDone();
}

game::GameshooterScene* AppRun::game() const {
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene) return nullptr;
    return dynamic_cast<game::GameshooterScene*>(scene->childByTag(game::kTagGameScene));
}

bool AppRun::settle() {
    constexpr int64_t kQuietFrames = 15;
    int64_t quiet = 0;
    while (!outOfTime()) {
        quiet = ScreenIdle() ? quiet + 1 : 0;
        // Both waits must pass: with a screen that changed at frame 100, this cannot succeed
        // before frame 115, and one busy check starts quiet again from 0.
        if (quiet >= kQuietFrames && frames() - screenSince_ >= kQuietFrames) return true;
        runFrame();
    }
    return false;
}

void AppRun::frameDone() {
    const std::string now = TopScreen();
    if (now == screen_) return;
    screen_ = now;
    screenSince_ = frames();
    PrintJsonLine(out_, [&](LineWriter& json) {
        json.Key("event");
        json.String("screen");
        json.Key("screen");
        json.String(screen_.c_str());
        json.Key("frame");
        json.Int64(frames());
    });
}

}  // namespace bubblesim
