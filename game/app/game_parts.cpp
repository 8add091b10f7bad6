#include "game/app/game_parts.h"

#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/remove_logic.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/guid_ui.h"

namespace game {

void InstallGameParts() {
    GameshooterLayer::useAsGameHud();
    RemoveLogic::useAsRules();
    GuidUi::useAsTutorial();
}

void RemoveGameParts() {
    GameshooterScene::setHudFactory(nullptr);
    MapLayer::setRulesFactory(nullptr);
    GameshooterLayer::setGuideFactory(nullptr);
}

}  // namespace game
