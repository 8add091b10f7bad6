#pragma once
// Which level follows a finished level in the window's --level cycle, by the level files under
// the content root ("Level/Level_N.json").

namespace desktop {

bool LevelExists(int level);
// After a win the next level, when there is one; otherwise, and after a loss, the same.
int LevelAfter(int level, bool won);

}  // namespace desktop
