#pragma once
// The short celebration that the host's reward callback adds over the running scene (z-order
// 10000) when a video or the offer wall earned coins. The callback has credited and saved them
// already; half a second after the celebration arrives it shows them and the screens that show
// coins refresh: the level's HUD, or the level map and an open free-coins dialog. It leaves by
// itself after 4.5 s.
//
// The amount is the one `OpJni::_coinsReward` held when the layer was made: the callback sets
// it just before, and a second reward arriving within the half second must not change what the
// first one shows.

#include <functional>

#include "game/shop/reward_notice_layer.h"

namespace engine {
class Node;
}

namespace game {

class CoinsRewardLayer : public RewardNoticeLayer {
public:
    static constexpr float kLifetime = 4.5f;
    static constexpr float kSoundDelay = 0.3f;
    static constexpr const char* kArmatureFile = "coin/coin.ExportJson";
    static constexpr const char* kArmature = "coin";
    static constexpr const char* kPlatePicture = "UI/coins_reward/coins_reward_bottom.png";
    static constexpr const char* kCoinPicture = "UI/coins_reward/coins.png";
    static constexpr const char* kDigitSheet = "UI/coins_reward/coins_font.png";
    static constexpr int kCelebrationZOrder = 1000;
    // Tags of what `load` builds, for finding it.
    static constexpr int kPlateTag = 1;
    static constexpr int kAmountTag = 2;

    static CoinsRewardLayer* create() { return engine::make<CoinsRewardLayer>(); }
    CoinsRewardLayer();

    // Refreshes a screen above this folder that shows the coins: the HUD (tag 39 in the game
    // scene's layer, tag 41) or the level map (tag 40 in the root scene's layer, tag 42).
    // Installed by the application's start-up; an empty one refreshes nothing.
    using ScreenRefresh = std::function<void(engine::Node* screen)>;
    static void setScreenRefresh(ScreenRefresh hud, ScreenRefresh levelMap);

    int reward() const { return reward_; }

    // Refreshes the screens and shows the reward.
    void load(float delay) override;
    void playAudioEff(float delay);

private:
    void refreshScreens();
    void showCelebration();

    int reward_;
};

}  // namespace game
