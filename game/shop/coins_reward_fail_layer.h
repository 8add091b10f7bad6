#pragma once
// What the host's failure callback adds over the running scene when a video did not complete:
// nothing to see, only the touch-swallowing notice layer for 2.5 s. In a level it clears the
// reward and has the HUD offer its out-of-shots choice again, half a second after it arrives.

#include "game/shop/reward_notice_layer.h"

namespace game {

class CoinsRewardFailLayer : public RewardNoticeLayer {
public:
    static constexpr float kLifetime = 2.5f;

    static CoinsRewardFailLayer* create() { return engine::make<CoinsRewardFailLayer>(); }
    CoinsRewardFailLayer() : RewardNoticeLayer(kLifetime) {}

    void load(float delay) override;
};

}  // namespace game
