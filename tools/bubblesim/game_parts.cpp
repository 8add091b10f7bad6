/*
 * Sets and clears the static factories behind a level's HUD, rules and tutorial; they belong to
 * classes, not to one level, so they stay set until removed.
 */
#include "tools/bubblesim/game_parts.h"

#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/remove_logic.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/guid_ui.h"

namespace bubblesim {

void InstallGameParts() {
    game::GameshooterLayer::useAsGameHud();
    game::RemoveLogic::useAsRules();
    game::GuidUi::useAsTutorial();
}

void RemoveGameParts() {
    game::GameshooterScene::setHudFactory(nullptr);
    game::MapLayer::setRulesFactory(nullptr);
    game::GameshooterLayer::setGuideFactory(nullptr);
}

}  // namespace bubblesim
