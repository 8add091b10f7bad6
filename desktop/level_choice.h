#pragma once
// Which level the window opens on and which one follows a finished level, by the level files
// under the content root ("Level/Level_N.json").

namespace desktop {

bool LevelExists(int level);
// The highest level the saved progress in the settings store unlocks (1 when it holds none).
int SavedUnlockLevel();
// `unlocked` (at least 1), or the last of the levels 1, 2, 3 ... that exist when they stop
// before it; 0 when there is no level 1.
int OpeningLevel(int unlocked);
// After a win the next level, when there is one; otherwise, and after a loss, the same.
int LevelAfter(int level, bool won);

}  // namespace desktop
