#pragma once
// What the host's three callbacks do in the game: a video or offer reward was earned, a video
// did not complete, a purchase succeeded. The native entry points of the host-bridge library
// (host_entry_points.cpp) only convert their Java arguments and call these.
//
// Main thread only. These look up the running scene, add layers to it and write the settings
// store, like any other game code, and nothing in the game takes locks. The entry points bring
// a call that the host makes on another thread (a video ending on its SDK's thread) to the main
// thread first, at the start of the next frame (engine::Director::runOnMainThread): a host that
// called them from anywhere else would otherwise bring the process down.
//
// Two seams for the screens that act on the outcome:
// - the in-game HUD (tag 39 under the game scene's layer, tag 41) implements `VideoRevival`;
// - the reward screens register how to make their layers with `setRewardLayers` (start-up,
//   game/app/game_parts.cpp); without them the callbacks log what they could not show and
//   change only the state below.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace game {

// Implemented by the in-game HUD: grants the revive that a video was watched for.
class VideoRevival {
public:
    virtual void lateGameResurrection() = 0;

protected:
    ~VideoRevival() = default;
};

class HostCallbacks {
public:
    static constexpr int kGameSceneLayerTag = 41;
    static constexpr int kHudTag = 39;
    static constexpr int kCoinsRewardZOrder = 10000;

    // Makes a new layer, handed to the engine's reference counting (autoreleased).
    using LayerMaker = std::function<engine::Node*()>;
    // The celebration that shows `OpJni::_coinsReward`, and the layer that says the video did not
    // complete. Set once at start-up; empty makers forget them.
    static void setRewardLayers(LayerMaker coinsReward, LayerMaker coinsRewardFail);

    // With a revive pending (GlobalData::getfreeFuhuo: the running level's offer of more shots
    // waits for this video) the level's HUD grants it and the coins are not used. Otherwise, and
    // when no level runs any more, `coins` of 1 or more are credited and saved at once, whatever
    // runs (no scene yet, any scene, the application on its way out), then go to
    // `OpJni::_coinsReward` and the coin celebration is added to the running scene to show them.
    // While no progress is open (before the launch, after the exit) the coins are held for the
    // next launch.
    static void coinsReward(int coins);
    // Credits the coins held while no progress was open; the launch calls it once it is open.
    static void creditHeldCoins();
    // `OpJni::_coinsReward` = 0, and the failure layer is added to the running scene.
    static void coinsRewardFail();
    // Credits the coin pack of the product id (GlobalData::ShopSuccess); unknown ids credit
    // nothing.
    static void paySucc(const std::string& productId);
};

}  // namespace game
