#include "game/app/game_parts.h"

#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/remove_logic.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/guid_ui.h"
#include "game/platform/host_callbacks.h"
#include "game/shop/coins_reward_fail_layer.h"
#include "game/shop/coins_reward_layer.h"

namespace game {

void InstallGameParts() {
    GameshooterLayer::useAsGameHud();
    RemoveLogic::useAsRules();
    GuidUi::useAsTutorial();
    HostCallbacks::setRewardLayers(
        []() -> engine::Node* { return CoinsRewardLayer::create(); },
        []() -> engine::Node* { return CoinsRewardFailLayer::create(); });
}

void RemoveGameParts() {
    GameshooterScene::setHudFactory(nullptr);
    MapLayer::setRulesFactory(nullptr);
    GameshooterLayer::setGuideFactory(nullptr);
    HostCallbacks::setRewardLayers(nullptr, nullptr);
    CoinsRewardLayer::setScreenRefresh(nullptr, nullptr);
}

}  // namespace game
