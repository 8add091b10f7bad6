#pragma once
// What the host's reward callbacks add over whatever scene is running: a layer that covers the
// screen, takes every touch (priority -128) and ignores the back and menu keys while it lives,
// acts half a second after it arrives (`load`) and leaves by itself after its lifetime.

#include "engine/scene/layer.h"

namespace game {

class RewardNoticeLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kLoadDelay = 0.5f;

    bool onTouchBegan(const engine::Touch& /*touch*/) override { return true; }
    void onBackKey() override {}
    void onMenuKey() override {}

    void onEnter() override;
    // Its work, once: scheduled on the first entry to the stage.
    virtual void load(float delay) = 0;
    void removeThis(float delay);

protected:
    explicit RewardNoticeLayer(float lifetime);

private:
    float lifetime_;
    bool scheduled_ = false;
};

}  // namespace game
