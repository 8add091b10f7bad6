#pragma once
// The levels one after another in the window, until the screens come. A level starts as on a
// phone after the loading screen (the application's start-up and animations, then the level)
// and runs on the window's frames and the time-of-day clock, with the background music on. Once the
// HUD has shown its verdict for two seconds, the next level starts after a win (the same one when
// there is no next), the same level again after a loss.

#include <cstdint>
#include <memory>
#include <string>

namespace game {
class AppEntry;
class GameshooterScene;
}  // namespace game

namespace desktop {

class LevelCycle {
public:
    static constexpr int kVerdictFrames = 120;

    // The progress lives in `settingsFolder`. Each level start seeds the random source with
    // `seed` when `seeded`, otherwise from the clock.
    LevelCycle(std::string settingsFolder, bool seeded, int64_t seed);
    ~LevelCycle();
    LevelCycle(const LevelCycle&) = delete;
    LevelCycle& operator=(const LevelCycle&) = delete;

    // Ends the level running, if any, and starts `level` on the director's frame size; false,
    // with a log line, when its game scene cannot be made.
    bool start(int level);
    // Between two frames: moves on once the verdict has been shown long enough. False when the
    // level that should follow cannot start.
    bool betweenFrames();

    int level() const { return level_; }
    // Null before a start, and when the last start failed.
    game::GameshooterScene* game() const;

private:
    std::string settingsFolder_;
    bool seeded_;
    int64_t seed_;
    int level_ = 0;
    int verdictFrames_ = 0;
    std::unique_ptr<game::AppEntry> app_;
    game::GameshooterScene* game_ = nullptr;  // owned by the running scene
};

}  // namespace desktop
