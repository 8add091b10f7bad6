/*
 * Numbers below 1 fail before the current content root is asked for the file.
 */
#include "desktop/level_choice.h"

#include <string>

#include "engine/content/file_access.h"

namespace desktop {

bool LevelExists(int level) {
    return level >= 1 &&
           engine::FileAccess::shared().exists("Level/Level_" + std::to_string(level) + ".json");
}

}  // namespace desktop
