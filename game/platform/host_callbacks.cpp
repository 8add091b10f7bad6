#include "game/platform/host_callbacks.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "game/platform/op_jni.h"
#include "game/state/global_data.h"

namespace game {
namespace {
struct RewardLayers {
    HostCallbacks::LayerMaker coinsReward;
    HostCallbacks::LayerMaker coinsRewardFail;
};
RewardLayers& rewardLayers() {
    static RewardLayers layers;
    return layers;
}

// The HUD of the level being played, or nullptr.
VideoRevival* runningHud() {
    engine::Scene* scene = engine::Director::shared().runningScene();
    engine::Node* level = scene ? scene->childByTag(HostCallbacks::kGameSceneLayerTag) : nullptr;
    engine::Node* hud = level ? level->childByTag(HostCallbacks::kHudTag) : nullptr;
    return dynamic_cast<VideoRevival*>(hud);
}

// A new layer from `make` for the scene; nullptr (logged) without a scene or a maker.
engine::Node* newLayerFor(engine::Scene* scene, const HostCallbacks::LayerMaker& make,
                          const char* what) {
    if (!scene) {
        engine::Log::write("host bridge: no running scene for the %s", what);
        return nullptr;
    }
    engine::Node* layer = make ? make() : nullptr;
    if (!layer) engine::Log::write("host bridge: no %s to show", what);
    return layer;
}
}  // namespace

void HostCallbacks::setRewardLayers(LayerMaker coinsReward, LayerMaker coinsRewardFail) {
    rewardLayers() = RewardLayers{std::move(coinsReward), std::move(coinsRewardFail)};
}

void HostCallbacks::coinsReward(int coins) {
    GlobalData* global = GlobalData::sharedGlobalData();
    if (global->getfreeFuhuo()) {
        VideoRevival* hud = runningHud();
        if (!hud) {
            engine::Log::write(
                "host bridge: a revive was earned but no level is running; "
                "it stays pending");
            return;
        }
        hud->lateGameResurrection();
        global->setfreeFuhuo(false);
        return;
    }
    if (coins <= 0) return;
    OpJni::_coinsReward = coins;
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (engine::Node* layer = newLayerFor(scene, rewardLayers().coinsReward, "coin celebration")) {
        scene->addChild(layer, kCoinsRewardZOrder);
    }
}

void HostCallbacks::coinsRewardFail() {
    OpJni::_coinsReward = 0;
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (engine::Node* layer = newLayerFor(scene, rewardLayers().coinsRewardFail, "failure layer")) {
        scene->addChild(layer);  // at the layer's own z-order
    }
}

void HostCallbacks::paySucc(const std::string& productId) {
    // The id is the host's input: bounded in the log, checked against the packs by ShopSuccess.
    engine::Log::info("host bridge: purchase of \"%.64s\" reported", productId.c_str());
    GlobalData::sharedGlobalData()->ShopSuccess(productId);
}

}  // namespace game
