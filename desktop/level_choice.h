#pragma once
// Whether the content root holds a level's file ("Level/Level_N.json"), for `--level N`.

namespace desktop {

bool LevelExists(int level);

}  // namespace desktop
