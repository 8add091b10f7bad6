/*
 * Runs levels one after another, each in a fresh application. start() tears down the old game and
 * builds the next; betweenFrames(), called between frames, watches the scoreboard and calls
 * start() again once a result has stood long enough.
 */
#include "desktop/level_cycle.h"

#include <chrono>

#include "desktop/level_choice.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "game/app/app_entry.h"
#include "game/app/level_start.h"
#include "game/core/gameshooter_scene.h"
#include "game/data/level_data.h"
#include "game/hud/scoreboard.h"
#include "game/platform/sound_control.h"

namespace desktop {

LevelCycle::LevelCycle(std::string settingsFolder, bool seeded, int64_t seed)
    : settingsFolder_(std::move(settingsFolder)), seeded_(seeded), seed_(seed) {}

LevelCycle::~LevelCycle() = default;

game::GameshooterScene* LevelCycle::game() const {
    return game_;
}

bool LevelCycle::start(int level) {
    // The plain pointer is cleared before the application goes, so it never refers to a scene of
    // the old one.
    game_ = nullptr;
    app_.reset();
    level_ = level;
    verdictFrames_ = 0;
    // Reseeded at every start, so with a fixed seed each level begins from the same random state,
    // whatever was played before.
    engine::Random::shared().seed(seeded_ ? seed_
                                          : std::chrono::system_clock::now().time_since_epoch() /
                                                std::chrono::microseconds(1));
    app_ = std::make_unique<game::AppEntry>(game::LaunchOptions{settingsFolder_});
    app_->startUp();
    game::RegisterAnimations();
    if (!game::LevelData::getInstance()->InitLveleData(level)) {
        engine::Log::write("bubbles: \"Level/Level_%d.json\" is not a level file", level);
        app_.reset();
        return false;
    }
    game_ = game::StartLevel(level);
    if (!game_ || !game_->mapLayer()) {
        engine::Log::write("bubbles: the game scene of level %d could not be made", level);
        game_ = nullptr;
        app_.reset();
        return false;
    }
    game::SoundControl::sharedSoundControl()->playBackgroundMusic("bgm", true);
    return true;
}

bool LevelCycle::betweenFrames() {
    if (!game()) return true;
    const game::LevelResult result = game::ReadScoreboard(*game()).result;
    // The count moves only on frames with a result, because `||` stops at Playing; the next level
    // starts on call number kVerdictFrames. False comes back only when that start fails.
    if (result == game::LevelResult::Playing || ++verdictFrames_ < kVerdictFrames) return true;
    return start(LevelAfter(level_, result == game::LevelResult::Won));
}

}  // namespace desktop
