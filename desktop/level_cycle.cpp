#include "desktop/level_cycle.h"

#include <chrono>

#include "desktop/level_choice.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "game/platform/sound_control.h"
#include "tools/bubblesim/game_readout.h"
#include "tools/bubblesim/game_run.h"

namespace desktop {

LevelCycle::LevelCycle(std::string settingsFolder, bool seeded, int64_t seed)
    : settingsFolder_(std::move(settingsFolder)), seeded_(seeded), seed_(seed) {}

LevelCycle::~LevelCycle() = default;

game::GameshooterScene* LevelCycle::game() const {
    return run_ ? run_->game() : nullptr;
}

bool LevelCycle::start(int level) {
    bubblesim::RunOptions options;
    options.level = level;
    options.framePixels = engine::Director::shared().frameSize();  // before the old run resets it
    options.seed = seeded_ ? seed_
                           : std::chrono::system_clock::now().time_since_epoch() /
                                 std::chrono::microseconds(1);
    run_.reset();
    level_ = level;
    verdictFrames_ = 0;
    run_ = std::make_unique<bubblesim::GameRun>(options, settingsFolder_);
    // GameRun keeps headless time; the window's frames go by the time of day.
    engine::Clock::useSystem();
    if (!run_->map()) {
        engine::Log::write("bubbles: the game scene of level %d could not be made", level);
        run_.reset();
        return false;
    }
    game::SoundControl::sharedSoundControl()->playBackgroundMusic("bgm", true);
    return true;
}

bool LevelCycle::betweenFrames() {
    if (!game()) return true;
    const bubblesim::Result result = bubblesim::ReadScoreboard(*game()).result;
    if (result == bubblesim::Result::Playing || ++verdictFrames_ < kVerdictFrames) return true;
    return start(LevelAfter(level_, result == bubblesim::Result::Won));
}

}  // namespace desktop
