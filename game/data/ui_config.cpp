/*
 * Answers look-ups on the loaded screen settings by scanning short lists for a page, star count or
 * level, with a fallback entry where nothing matches. It also counts the level files and caches
 * the result.
 */
#include "game/data/ui_config.h"

#include "engine/content/file_access.h"
#include "game/data/int_pattern.h"

namespace game {

UiConfig* UiConfig::sInstance = nullptr;

UiConfig* UiConfig::getInstance() {
    if (!sInstance) sInstance = new UiConfig();
    return sInstance;
}

void UiConfig::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

int UiConfig::getMaxConfigLevel(const char* pattern) {
    if (maxConfigLevel >= 0) return maxConfigLevel;
    if (!pattern) return -1;
    int level = 1;
    // Counting stops at the first unreadable file: with 1, 2, 3 and 5 present it breaks at 4 and
    // caches 3. With no file 1, it caches 0.
    for (;; ++level) {
        std::string path;
        if (!FormatIntPattern(pattern, {level}, path)) {
            // Returns before the cache is set, so a later call with a valid pattern can still
            // count.
            if (level == 1) return -1;  // the pattern itself is refused
            break;                      // the numbers outgrew the name length
        }
        std::string bytes;
        if (!engine::FileAccess::shared().readAll(path, bytes)) break;
    }
    maxConfigLevel = level - 1;
    return maxConfigLevel;
}

std::string UiConfig::getScrollViewBg(int page) const {
    for (const SCROLLVIEWBG& background : scrollviewbg) {
        if (background.page == page) return background.bgpath;
    }
    return scrollviewbg.empty() ? std::string() : scrollviewbg.back().bgpath;
}

std::string UiConfig::getScrollMenuPic(int stars) const {
    for (const SCROLLMENUPIC& picture : scrollmenupic) {
        if (picture.starnumber == stars) return picture.picpath;
    }
    return scrollmenupic.empty() ? std::string() : scrollmenupic.front().picpath;
}

// Ask this first: getGuidPicArray falls back to another level's tutorial without saying so.
bool UiConfig::getHaveGuid(int level) const {
    for (const GUIDPARAM& guide : guid_param) {
        if (guide.level == level) return true;
    }
    return false;
}

GUIDPARAM UiConfig::getGuidPicArray(int level) const {
    for (const GUIDPARAM& guide : guid_param) {
        if (guide.level == level) return guide;
    }
    return guid_param.empty() ? GUIDPARAM() : guid_param.front();
}

}  // namespace game
