#pragma once
// `bubbles --level N`: the application launched without its loading, title and map screens and
// straight into level N, as after the level's loading screen, on the window's frames with the
// background music on. From the level's end on, the game's own screens lead: the offer, the
// result and its buttons to the map, the same level or the next.

#include <cstdint>
#include <memory>
#include <string>

namespace game {
class AppEntry;
class GameshooterScene;
}  // namespace game

namespace desktop {

class LevelOpening {
public:
    // The progress lives in `settingsFolder`. The random source is seeded with `seed` when
    // `seeded`, otherwise from the clock.
    LevelOpening(std::string settingsFolder, bool seeded, int64_t seed);
    ~LevelOpening();
    LevelOpening(const LevelOpening&) = delete;
    LevelOpening& operator=(const LevelOpening&) = delete;

    // Launches the application and opens `level` on the director's frame size; false, with a
    // log line, when its game scene cannot be made. Once only.
    bool open(int level);
    // The level's game scene, owned by the director's running scene: null before `open`, when it
    // failed, and of no use once the game has moved on to another scene.
    game::GameshooterScene* game() const { return game_; }

private:
    std::string settingsFolder_;
    bool seeded_;
    int64_t seed_;
    std::unique_ptr<game::AppEntry> app_;
    game::GameshooterScene* game_ = nullptr;
};

}  // namespace desktop
