#pragma once
// The strong bot's look ahead: each candidate aim is played on a forked copy of the running
// game, to rest (or the level's end, or the run's time limit) or until nothing left of the shot
// can change its worth, in a child process that reports what the shot did and exits without
// touching the parent's output. The children run side by side; the parent's game does not move.

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "tools/bubblesim/bot_aim.h"

namespace bubblesim {

class LevelPlay;

// What a candidate's shot is worth once played: higher is better. A win outweighs anything,
// then goal items taken, then bubbles dropped (twice) and burst, then fewer bubbles hanging.
int64_t OutcomeWorth(const LevelPlay& level, int removed, int fell);

// The shot under way can no longer change its worth, though the board is not at rest yet: a
// copy stops there.
bool OutcomeDecided(const LevelPlay& level);
// The shot has won the level and the completion has gone so far that the worth it will have
// at the verdict is known (OutcomeWorth counts the win and the verdict's recount).
bool WinSettled(const LevelPlay& level);

// The touch of the aim whose shot is worth most, the earlier aim of equal ones; `fallback`
// when there is no aim or no copy could be made.
engine::Vec2 BestByLookAhead(const LevelPlay& level, const std::vector<BotAim>& aims,
                             engine::Vec2 fallback);

}  // namespace bubblesim
