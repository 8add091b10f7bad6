/*
 * Waits for the host to have a video, with a spinner on screen, and then acts on the answer.
 * `init` starts the repeating ask; `callVideo` counts the asks and ends the wait on a ready video
 * or on the last ask. `finishWaiting` then clears the spinner and plays the leaving animation,
 * after which `setOverCallBack` reads `videoReady_` to choose between the video and the failure
 * dialog.
 */
#include "game/shop/video_load_layer.h"

#include "engine/armature/armature.h"
#include "engine/armature/armature_store.h"
#include "engine/base/log.h"
#include "engine/ui/widget_container.h"
#include "game/platform/centred_layout.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"
#include "game/platform/ui_delegate.h"

namespace game {

namespace {
constexpr const char* kPollKey = "callVideo";
constexpr float kSpinnerBelowMiddle = 100;
}  // namespace

VideoLoadLayer* VideoLoadLayer::create() {
    VideoLoadLayer* overlay = engine::make<VideoLoadLayer>();
    return overlay->init() ? overlay : nullptr;
}

bool VideoLoadLayer::init() {
    SoundControl::sharedSoundControl()->playEffect("target", false);
    addLayout(kLayoutFile, kLayoutZOrder, kTouchPriority, "video loading", false);
    engine::ArmatureStore::shared().addFile(kArmatureFile);
    if (engine::Armature* spinner = engine::Armature::create(kArmature)) {
        spinner->setPosition(VisibleCentre() - engine::Vec2(0, kSpinnerBelowMiddle));
        addChild(spinner, kSpinnerZOrder, kSpinnerTag);
        spinner->play("add", engine::Looping::Forever);
    } else {
        engine::Log::write("video loading: no armature %s", kArmature);
    }
    schedule(
        kPollKey, [this](float delay) { callVideo(delay); }, kPollInterval);
    loadNum_ = 0;
    // Both ready flags start false, so the wait does not begin with an answer left from an earlier
    // one.
    OpJni::_isVideoReady = false;
    videoReady_ = false;
    // Touches wait with the overlay, whether or not its layout came.
    setTouchPriority(kTouchPriority + 1);
    setTouchEnabled(true);
    return true;
}

void VideoLoadLayer::onEntryTransitionFinished() {
    RewardDialog::onEntryTransitionFinished();
    playEnter();
}

void VideoLoadLayer::onExit() {
    engine::Log::debug("onExit...");
    RewardDialog::onExit();
}

void VideoLoadLayer::callVideo(float /*delay*/) {
    ++loadNum_;
    if (OpJni::callIsVideoReady()) {
        videoReady_ = true;
    } else if (loadNum_ < kMaxPolls) {
        // Asks 1 to 49 without a video return here; the 50th, after 50 x 0.2 s = 10 s, goes on
        // with `videoReady_` still false.
        return;
    }
    // Polling stops before the overlay starts to leave, so a later ask cannot finish the wait a
    // second time.
    unscheduleAll();
    finishWaiting();
}

void VideoLoadLayer::finishWaiting() {
    // The spinner is absent when its armature could not be created; the cast then gives null and
    // the block is skipped.
    if (auto* spinner = dynamic_cast<engine::Armature*>(childByTag(kSpinnerTag))) {
        spinner->stop();
        spinner->removeFromParent();
    }
    // Without its layout the overlay leaves at once.
    playLeave([this] { setOverCallBack(); });
}

void VideoLoadLayer::setOverCallBack() {
    engine::RefPtr<VideoLoadLayer> keep(this);  // the failure dialog's opening may look around
    busy_ = false;
    if (videoReady_) {
        OpJni::callVideoPlay();
    } else if (delegate_) {
        delegate_->addVideoLoadFailLayer();
    } else {
        engine::Log::write("video loading: no video, and no delegate to say so");
    }
    removeFromParent();
}

}  // namespace game
