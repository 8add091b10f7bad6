/*
 * Shows the failure dialog and closes it through its single button. The button is switched off in
 * `init` and on again when the enter animation ends. Its touches pass from `setBtCallback` to
 * `scaleAction`, where a release starts the leaving animation, and the end of that sends the close
 * tag on.
 */
#include "game/shop/video_load_fail_layer.h"
#include "game/platform/press_feedback.h"

#include "engine/base/log.h"
#include "engine/ui/widget_container.h"
#include "game/platform/sound_control.h"

namespace game {

VideoLoadFailLayer* VideoLoadFailLayer::create() {
    VideoLoadFailLayer* dialog = engine::make<VideoLoadFailLayer>();
    return dialog->init() ? dialog : nullptr;
}

bool VideoLoadFailLayer::init() {
    // The last argument leaves the backdrop out, so this dialog does not dim the scene.
    addLayout(kLayoutFile, kLayoutZOrder, kTouchPriority, "video failure", false);
    if (!layout_) return false;
    closeButton_ = listen(
        "close_btn", kCloseTag,
        [this](engine::Widget* sender, engine::TouchPhase phase) { setBtCallback(sender, phase); });
    setAllWidgetTouchEable(false);  // until the dialog has come in
    return true;
}

void VideoLoadFailLayer::onEntryTransitionFinished() {
    RewardDialog::onEntryTransitionFinished();
    playEnter([this] { enterOkCallBack(); });
}

void VideoLoadFailLayer::enterOkCallBack() {
    setAllWidgetTouchEable(true);
}

void VideoLoadFailLayer::setAllWidgetTouchEable(bool enabled) {
    // `listen` gives null when the layout lacks the button.
    if (closeButton_) closeButton_->setTouchEnabled(enabled);
}

void VideoLoadFailLayer::setBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    engine::Log::debug("setBtCallback...");
    scaleAction(phase, sender);
}

void VideoLoadFailLayer::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    // Runs for every phase, before the filter below, so that the press shows as well as the
    // release.
    ShowPress(phase, widget, kQuickPressTime);
    if (phase != engine::TouchPhase::Ended) return;
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    // The only button is the close button: it stays pressed while the dialog leaves.
    playLeave([this] { setOverCallBack(); });
}

void VideoLoadFailLayer::setOverCallBack() {
    busy_ = false;
    closeWithTag(kCloseTag);
}

}  // namespace game
