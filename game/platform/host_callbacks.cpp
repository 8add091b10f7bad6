#include "game/platform/host_callbacks.h"

#include <algorithm>
#include <climits>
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

// Coins the host reported while no progress was open.
long long& heldCoins() {
    static long long coins = 0;
    return coins;
}

// Adds the coins to the saved gold and saves it: the host counts a reward as delivered once it
// has reported it, so it must not wait for a screen or a frame.
void creditCoins(long long coins) {
    GlobalData* global = GlobalData::sharedGlobalData();
    const long long gold = static_cast<long long>(global->GetUserGold()) + coins;
    global->SetUserGold(static_cast<int>(std::clamp<long long>(gold, INT_MIN, INT_MAX)));
    engine::Log::info("coin reward: %lld coins credited", coins);
}

// The HUD of the level being played, or nullptr.
VideoRevival* runningHud() {
    // Each step passes nullptr on, and the final cast also gives nullptr for a node that does not
    // implement VideoRevival.
    engine::Scene* scene = engine::Director::shared().runningScene();
    engine::Node* level = scene ? scene->childByTag(HostCallbacks::kGameSceneLayerTag) : nullptr;
    engine::Node* hud = level ? level->childByTag(HostCallbacks::kHudTag) : nullptr;
    return dynamic_cast<VideoRevival*>(hud);
}

// Who a video's reward is for: the HUD of the running level while its offer of more shots waits
// for the video (the free-revival flag, which the offer clears when it goes), else nobody and
// the reward is coins. The flag is spent either way.
VideoRevival* revivalAwaitingVideo() {
    GlobalData* global = GlobalData::sharedGlobalData();
    if (!global->getfreeFuhuo()) return nullptr;
    global->setfreeFuhuo(false);
    VideoRevival* hud = runningHud();
    if (!hud) engine::Log::write("host bridge: a revive was earned with no level running: coins");
    return hud;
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
    if (!GlobalData::isCreated()) {
        if (coins <= 0) return;
        heldCoins() += coins;
        engine::Log::write("host bridge: %d coins reported while no game runs; held for its launch",
                           coins);
        return;
    }
    if (VideoRevival* hud = revivalAwaitingVideo()) {
        hud->lateGameResurrection();
        return;
    }
    if (coins <= 0) return;
    creditCoins(coins);
    OpJni::_coinsReward = coins;
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (engine::Node* layer = newLayerFor(scene, rewardLayers().coinsReward, "coin celebration")) {
        scene->addChild(layer, kCoinsRewardZOrder);
    }
}

void HostCallbacks::creditHeldCoins() {
    if (heldCoins() == 0) return;
    creditCoins(heldCoins());
    heldCoins() = 0;
}

void HostCallbacks::coinsRewardFail() {
    // Happens whether or not a layer can be shown, so no earlier amount is left to be credited.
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
