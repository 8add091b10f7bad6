/*
 * Finds the HUD by tag in two steps, the game layer in the running scene and then its child; with
 * no level the stored reward keeps its value.
 */
#include "game/shop/coins_reward_fail_layer.h"

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "game/hud/gameshooter_layer.h"
#include "game/platform/host_callbacks.h"
#include "game/platform/op_jni.h"

namespace game {

void CoinsRewardFailLayer::load(float /*delay*/) {
    engine::Scene* running = engine::Director::shared().runningScene();
    engine::Node* level =
        running ? running->childByTag(HostCallbacks::kGameSceneLayerTag) : nullptr;
    if (!level) return;
    OpJni::_coinsReward = 0;
    if (auto* hud = dynamic_cast<GameshooterLayer*>(level->childByTag(HostCallbacks::kHudTag))) {
        hud->setAddBubblePannelVisible(true);
    }
}

}  // namespace game
