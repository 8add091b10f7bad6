/*
 * Gives a notice its fixed life: the first entry starts one timer for the subclass's work and one
 * for the removal.
 */
#include "game/shop/reward_notice_layer.h"

#include "game/platform/centred_layout.h"

namespace game {

RewardNoticeLayer::RewardNoticeLayer(float lifetime) : lifetime_(lifetime) {
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    setPosition(VisibleCentre());
}

void RewardNoticeLayer::onEnter() {
    engine::Layer::onEnter();
    // Entering the stage again must not start the timers, and with them `load`, a second time.
    if (scheduled_) return;
    scheduled_ = true;
    scheduleOnce(
        "removeThis", [this](float delay) { removeThis(delay); }, lifetime_);
    scheduleOnce(
        "load", [this](float delay) { load(delay); }, kLoadDelay);
}

void RewardNoticeLayer::removeThis(float /*delay*/) {
    removeFromParent();
}

}  // namespace game
