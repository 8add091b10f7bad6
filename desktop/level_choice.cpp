#include "desktop/level_choice.h"

#include <climits>
#include <string>

#include "engine/content/file_access.h"

namespace desktop {

bool LevelExists(int level) {
    return level >= 1 &&
           engine::FileAccess::shared().exists("Level/Level_" + std::to_string(level) + ".json");
}

int LevelAfter(int level, bool won) {
    return won && level < INT_MAX && LevelExists(level + 1) ? level + 1 : level;
}

}  // namespace desktop
