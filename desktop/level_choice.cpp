#include "desktop/level_choice.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/content/file_access.h"
#include "game/state/user_data.h"

namespace desktop {

bool LevelExists(int level) {
    return level >= 1 &&
           engine::FileAccess::shared().exists("Level/Level_" + std::to_string(level) + ".json");
}

int SavedUnlockLevel() {
    const int unlocked = game::UserData::sharedUserData()->GetUnlockLevel();
    // The level's start makes the progress object anew, from the same store.
    game::UserData::destroyInstance();
    return unlocked;
}

int OpeningLevel(int unlocked) {
    // Counted up from 1 rather than down from the saved number, which may be anything.
    int last = 0;
    while (last < std::max(unlocked, 1) && LevelExists(last + 1)) ++last;
    return last;
}

int LevelAfter(int level, bool won) {
    return won && level < INT_MAX && LevelExists(level + 1) ? level + 1 : level;
}

}  // namespace desktop
