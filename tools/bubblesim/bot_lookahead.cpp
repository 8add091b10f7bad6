#include "tools/bubblesim/bot_lookahead.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "engine/base/log.h"
#include "game/core/board_state.h"
#include "game/core/bubble.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_grid.h"
#include "game/core/map_layer.h"
#include "game/core/world_tags.h"
#include "game/data/level_data.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/hud_goals.h"
#include "tools/bubblesim/frame_run.h"
#include "tools/bubblesim/level_play.h"

namespace bubblesim {

namespace {

constexpr int64_t kWin = int64_t(1) << 60;
constexpr int64_t kPerGoalItem = int64_t(1) << 40;
constexpr int64_t kPerBubble = int64_t(1) << 16;
constexpr int64_t kNoReport = std::numeric_limits<int64_t>::min();

// A copy whose win has begun with less than this left of the run's time plays on to the
// verdict, which its time could cut off: a completion throws the shots left at five a second;
// the longest on the shipped levels took fourteen seconds from the win to the verdict.
constexpr int64_t kWinFrames = int64_t{60} * 60;  // a minute of frames

const game::GameshooterLayer* hudOf(const LevelPlay& level) {
    return dynamic_cast<const game::GameshooterLayer*>(level.run().game()->hudLayer());
}

bool bottomObjectsGoal() {
    return game::LevelData::getInstance()->goalType == game::GoalKind::BottomObjects;
}

int uncoveredObjects(const LevelPlay& level) {
    return game::HudGoals::uncoveredObjects(*game::LevelData::getInstance(), level.map().grid());
}

// The goal items counted when they land have all landed; bottom objects, counted by a recount
// that a landing sets off, are counted as they lie.
bool goalCountsSettled(const LevelPlay& level, const game::GoalProgress& goal) {
    return bottomObjectsGoal() ? goal.collected == uncoveredObjects(level)
                               : goal.collected >= goal.flown;
}

int goalTaken(const LevelPlay& level) {
    const game::GameshooterLayer* hud = hudOf(level);
    if (!hud) return 0;
    // Bottom objects count when uncovered (collected), the others when the rules remove them.
    // A settled win's verdict recounts the bottom objects first.
    const int collected = bottomObjectsGoal() && WinSettled(level) ? uncoveredObjects(level)
                                                                   : hud->goalProgress().collected;
    return std::max(hud->goalProgress().marked, collected);
}

int hanging(const game::MapGrid& grid) {
    int count = 0;
    for (int row = 0; row < game::kGridRows; ++row) {
        for (int col = 0; col < game::columnsInRow(row); ++col)
            count += grid.bubbleAt(row, col) != nullptr;
    }
    return count;
}

// A bubble whose work may still change a worth: one flying, being removed or waiting for it. A
// falling one is not: it was counted as it began to fall and has left the grid; it passes
// through the bubbles in play, and its landing in a jar brings only points.
bool anyBubbleAtWork(const game::MapLayer& map) {
    bool found = false;
    game::ForEachBubble(map, [&found](const game::Bubble& bubble) {
        found = found || (!bubble.getIsfall() &&
                          (bubble.getIsMoving() || bubble.getIsWaitRemove() ||
                           bubble.getIsRemoving() || bubble.tag() == game::kTagRemovingBubble));
    });
    return found;
}

// In the child: plays the aim on its copy of the game and writes the worth to `report`.
[[noreturn]] void playAhead(const LevelPlay& level, const BotAim& aim, int report) {
    engine::Log::setQuiet(true);
    std::ostringstream lines;  // the copy's shot line goes nowhere
    LevelPlay copy(level.run(), lines);
    copy.followShotsUntil([&copy] { return OutcomeDecided(copy) || WinSettled(copy); });
    const ShotReport shot = copy.shoot(aim.touch);
    const int64_t worth = shot.fired ? OutcomeWorth(copy, shot.removed, shot.fell) : kNoReport;
    const bool written = ::write(report, &worth, sizeof worth) == sizeof worth;
    _exit(written ? 0 : 1);
}

}  // namespace

bool OutcomeDecided(const LevelPlay& level) {
    // While the goal is not reached, no verdict can be a win: with a shot left none comes before
    // the next tap, after the last one the verdict at rest is a loss (the recount of bottom
    // objects it begins with finds them as they lie).
    const game::GameshooterLayer* hud = hudOf(level);
    if (!hud || hud->isGameWin()) return false;
    const game::GoalProgress& goal = hud->goalProgress();
    if (goal.completed || std::max({goal.marked, goal.flown, goal.collected}) >= goal.needed) {
        return false;
    }
    // With no bubble at work, nothing more is removed or falls and the grid stays as it is:
    // what is left is the launcher loading the next bubble, the map's scroll and falls.
    return goalCountsSettled(level, goal) && !level.map().getIsCompleted() &&
           !anyBubbleAtWork(level.map());
}

bool WinSettled(const LevelPlay& level) {
    // The completion has cleared the board: what is left of it is throwing the shots left
    // into the jars (bubbles of the map layer, out of the grid) and the verdict, a win.
    const game::GameshooterLayer* hud = hudOf(level);
    if (!hud || !level.map().getIsCompleted() || level.run().framesLeft() < kWinFrames) {
        return false;
    }
    const game::GoalProgress& goal = hud->goalProgress();
    return (goal.completed || std::max(goal.marked, goal.flown) >= goal.needed) &&
           (bottomObjectsGoal() || goal.collected >= goal.flown) && !anyBubbleAtWork(level.map());
}

int64_t OutcomeWorth(const LevelPlay& level, int removed, int fell) {
    const game::Scoreboard board = level.scoreboard();
    const int64_t won =
        board.result == game::LevelResult::Won || (!level.ended() && WinSettled(level)) ? kWin : 0;
    return won + goalTaken(level) * kPerGoalItem + (removed + 2 * fell) * kPerBubble -
           hanging(level.map().grid());
}

engine::Vec2 BestByLookAhead(const LevelPlay& level, const std::vector<BotAim>& aims,
                             engine::Vec2 fallback) {
    struct Child {
        pid_t pid;
        int report;
    };
    std::vector<Child> children;
    for (const BotAim& aim : aims) {
        int ends[2];
        if (::pipe(ends) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            ::close(ends[0]);
            playAhead(level, aim, ends[1]);
        }
        ::close(ends[1]);
        if (pid < 0) {
            ::close(ends[0]);
            break;
        }
        children.push_back({pid, ends[0]});
    }
    engine::Vec2 best = fallback;
    int64_t bestWorth = kNoReport;
    for (std::size_t i = 0; i < children.size(); ++i) {
        int64_t worth = kNoReport;
        if (::read(children[i].report, &worth, sizeof worth) != sizeof worth) worth = kNoReport;
        ::close(children[i].report);
        waitpid(children[i].pid, nullptr, 0);
        if (worth > bestWorth) {
            bestWorth = worth;
            best = aims[i].touch;
        }
    }
    return best;
}

}  // namespace bubblesim
