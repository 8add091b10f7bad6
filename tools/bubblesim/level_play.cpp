/*
 * Plays a level shot by shot: shoot sends a snapped tap, lets settle run frames, and turns what
 * the observer gathered, the scoreboard and hashes of the state reached into a report that is
 * printed and kept. The observer is started before the tap and fed after each frame until the shot
 * is over; outside a shot, settle only runs frames.
 */
#include "tools/bubblesim/level_play.h"

#include "game/core/board_state.h"
#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "tools/bubblesim/frame_run.h"
#include "tools/bubblesim/state_hash.h"

namespace bubblesim {

LevelPlay::LevelPlay(FrameRun& run, std::ostream& out) : run_(run), out_(out) {}

const game::MapLayer& LevelPlay::map() const {
    return *run_.map();
}

game::Scoreboard LevelPlay::scoreboard() const {
    return game::ReadScoreboard(*run_.game());
}

bool LevelPlay::settle() {
    for (;;) {
        // The end of the level is tested before rest, so a finished level gives false even when
        // its board lies still.
        if (ended()) return false;
        if (game::BoardAtRest(*run_.map())) return true;
        if (run_.outOfTime()) return false;
        run_.runFrame();
        if (!observing_) continue;
        observer_.observe(*run_.map());
        if (decided_ && decided_()) return false;
    }
}

bool LevelPlay::firedSince(const void* loaded) const {
    // The bubble that was loaded, if it is still on the map layer, says whether it flew. It is
    // only looked at once found there, so a bubble already gone is never touched.
    const game::MapLayer& map = *run_.map();
    for (const engine::Node* child : map.children()) {
        if (child != loaded) continue;
        const auto* bubble = dynamic_cast<const game::Bubble*>(child);
        return bubble && bubble->getIsShootBubble();
    }
    return false;
}

ShotReport LevelPlay::shoot(engine::Vec2 fieldPoint) {
    const game::MapLayer& map = *run_.map();
    const engine::Vec2 touch = game::MapLayer::snapToTouchGrid(fieldPoint);
    ShotReport shot;
    shot.index = static_cast<int>(shots_.size());
    shot.touch = touch;
    observer_.start(map);
    observing_ = true;
    // Read before the tap, since firedSince needs the bubble that was loaded then.
    const void* loaded = map.getShootingBubble();
    run_.tap(touch);
    // settle tests for rest before it runs a frame, so without this one a board still at rest
    // would end the shot at once.
    run_.runFrame();
    observer_.observe(map);
    shot.fired = loaded && firedSince(loaded);
    settle();
    observing_ = false;

    shot.placed = observer_.placed();
    shot.target = observer_.target();
    shot.key = observer_.key();
    shot.removed = observer_.removed();
    shot.fell = observer_.fell();
    shot.board = scoreboard();
    shot.hash = HexDigits(Fnv1a64(CanonicalState(map, shot.board)));
    shot.physics = HexDigits(Fnv1a64(map.world() ? CanonicalPhysics(*map.world()) : std::string()));
    PrintShotLine(out_, shot);
    shots_.push_back(shot);
    return shot;
}

void LevelPlay::printEnd() {
    PrintEndLine(out_, *run_.map(), scoreboard(), run_.frames());
}

}  // namespace bubblesim
