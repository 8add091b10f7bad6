#include "tools/bubblesim/game_parts.h"

#include "game/core/map_layer.h"
#include "game/core/remove_logic.h"

namespace bubblesim {

void InstallGameParts() {
    game::MapLayer::setRulesFactory(
        [](game::MapLayer* map) -> game::ShotRules* { return game::RemoveLogic::create(map); });
}

void RemoveGameParts() {
    game::MapLayer::setRulesFactory(nullptr);
}

}  // namespace bubblesim
