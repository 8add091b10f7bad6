/*
 * Gives a bubble its armature name; in body mode "1", "gem_%d" with colour index 2 gives "gem_2".
 */
#include "game/data/bubble_data.h"

#include "game/data/int_pattern.h"

namespace game {

std::string BubbleArmatureName(const BUBBLE_DATA& bubble) {
    if (bubble.bodyMode != "1") return bubble.armName;
    std::string name;
    FormatIntPattern(bubble.armName, {bubble.colorIndex}, name);
    return name;
}

}  // namespace game
