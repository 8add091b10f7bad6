/*
 * Launches the application and puts one chosen level on screen, then starts the looping music once
 * the scene is there. game_ is set only when the scene has its map layer.
 */
#include "desktop/level_opening.h"

#include <chrono>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/app/app_entry.h"
#include "game/app/level_start.h"
#include "game/core/gameshooter_scene.h"
#include "game/data/level_data.h"
#include "game/platform/sound_control.h"

namespace desktop {

LevelOpening::LevelOpening(std::string settingsFolder, bool seeded, int64_t seed)
    : settingsFolder_(std::move(settingsFolder)), seeded_(seeded), seed_(seed) {}

// Defined here because the header only declares AppEntry, and unique_ptr needs the full type to
// delete it.
LevelOpening::~LevelOpening() = default;

bool LevelOpening::open(int level) {
    // app_ is set before the steps that can fail, so a failed open cannot be repeated on this
    // object either.
    if (app_) return false;
    // Dividing by one microsecond turns the clock's duration into a plain count.
    engine::Random::shared().seed(seeded_ ? seed_
                                          : std::chrono::system_clock::now().time_since_epoch() /
                                                std::chrono::microseconds(1));
    app_ = std::make_unique<game::AppEntry>(game::LaunchOptions{settingsFolder_});
    app_->startUp();
    game::RegisterAnimations();
    if (!game::LevelData::getInstance()->InitLveleData(level)) {
        engine::Log::write("bubbles: \"Level/Level_%d.json\" is not a level file", level);
        return false;
    }
    game_ = game::StartLevel(level);
    if (!game_ || !game_->mapLayer()) {
        engine::Log::write("bubbles: the game scene of level %d could not be made", level);
        game_ = nullptr;
        return false;
    }
    game::SoundControl::sharedSoundControl()->playBackgroundMusic("bgm", true);
    return true;
}

}  // namespace desktop
