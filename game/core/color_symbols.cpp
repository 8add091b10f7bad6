/*
 * Switches the mark bones of a bubble's armature on or off, following the player's colour-blind
 * setting where asked, and builds the separate armature that shows one colour's mark.
 */
#include "game/core/color_symbols.h"

#include <string>

#include "engine/armature/armature.h"
#include "game/core/grid.h"
#include "game/state/user_data.h"

namespace game {

void ShowColorSymbol(engine::Armature* armature, bool shown) {
    if (!armature) return;
    // Bones are looked up one by one, as a mark may lack some of them.
    for (const char* name : {"symbol_rim", "symbol", "symbol_cut"}) {
        if (engine::Bone* bone = armature->bone(name)) bone->setVisible(shown);
    }
}

void ShowColorSymbolAsSet(engine::Armature* armature) {
    ShowColorSymbol(armature, UserData::sharedUserData()->GetIsColorBlindOn());
}

engine::Armature* CreateColorSymbol(int colorIndex) {
    // Valid indices run from 0 to kBubbleColorCount - 1; callers get null for others.
    if (colorIndex < 0 || colorIndex >= kBubbleColorCount) return nullptr;
    const std::string name = "symbol_" + std::to_string(colorIndex);
    engine::Armature* symbol = engine::Armature::create(name);
    if (symbol) symbol->play(name + "_Static");
    return symbol;
}

}  // namespace game
