#pragma once
// Playing a running level tap by tap, the way play and bot share: wait for the board to rest,
// tap, follow the shot until the board rests again (or the level ends, or the run's time is
// up), and print its line; at the end, the end line.

#include <functional>
#include <iosfwd>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "game/hud/scoreboard.h"
#include "tools/bubblesim/game_lines.h"
#include "tools/bubblesim/shot_observer.h"

namespace game {
class MapLayer;
}

namespace bubblesim {

class FrameRun;

class LevelPlay {
public:
    // `run` must have a game scene.
    LevelPlay(FrameRun& run, std::ostream& out);

    // Runs frames until the board rests (true), or the level ends or the time is up (false).
    bool settle();
    // A tap at a point of the map layer, taken to the game's touch grid (the line and a replay
    // show the point tapped), followed until `settle` returns; prints its line.
    ShotReport shoot(engine::Vec2 fieldPoint);
    void printEnd();
    // For a copy that plays a shot only to score it: from now on a shot is followed only until
    // `decided` says what it scores can no longer change (or `settle` would return).
    void followShotsUntil(std::function<bool()> decided) { decided_ = std::move(decided); }

    const game::MapLayer& map() const;
    game::Scoreboard scoreboard() const;
    bool ended() const { return scoreboard().result != game::LevelResult::Playing; }
    FrameRun& run() const { return run_; }
    // Every shot so far, in order, for a replay.
    const std::vector<ShotReport>& shots() const { return shots_; }

private:
    bool firedSince(const void* loaded) const;

    FrameRun& run_;
    std::ostream& out_;
    ShotObserver observer_;
    bool observing_ = false;
    std::function<bool()> decided_;
    std::vector<ShotReport> shots_;
};

}  // namespace bubblesim
