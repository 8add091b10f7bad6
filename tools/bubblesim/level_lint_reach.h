#pragma once
// Whether a level's goal can be met at all, beyond the count of its targets: findings for a level
// with no bubbles, a gem colour no bubble has, and goal items the rules can never take (cats in
// rows without lightning to burst them, objects under crates held by the ceiling, gems of a
// colour the launcher never brings).

#include <vector>

#include "game/data/level_data.h"
#include "tools/bubblesim/level_lint.h"

namespace bubblesim {

std::vector<LintFinding> LintGoalReach(int level, const game::LevelData& data,
                                       const LintContent& content);

// How many bubbles of the goal's armature the launcher may bring in the level's shots: it draws
// evenly among the keys of its pool (those still near the bottom), so a key's share of the shots.
int LauncherSupply(const game::LevelData& data, const LintContent& content);

}  // namespace bubblesim
