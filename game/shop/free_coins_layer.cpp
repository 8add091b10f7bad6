/*
 * Runs the free-coins dialog from loading its layout to removing it. init wires three buttons to
 * one press handler, which gives feedback and then chooses the action by the button's tag. The
 * video and offer actions only call the host and leave the dialog open. Closing plays the leave
 * animation first, then posts the close message that this dialog observes itself while on the
 * stage. refreshShow can be called again whenever the host's offers may have changed.
 */
#include "game/shop/free_coins_layer.h"
#include "game/platform/press_feedback.h"

#include "engine/actions/actions.h"
#include "engine/events/notification_center.h"
#include "engine/ui/widget_container.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"

namespace game {

namespace {
// A button the host has nothing for shows faded, so that the player sees why it does nothing.
constexpr uint8_t kUnavailableOpacity = 110;

// A button missing from the layout arrives here as null and is passed over, so the rest of the
// dialog still works.
void offerIf(engine::Widget* button, bool available) {
    if (!button) return;
    button->setEnabled(available);
    button->setOpacity(available ? 255 : kUnavailableOpacity);
}
}  // namespace

FreeCoinsLayer* FreeCoinsLayer::create() {
    FreeCoinsLayer* dialog = engine::make<FreeCoinsLayer>();
    return dialog->init() ? dialog : nullptr;
}

bool FreeCoinsLayer::init() {
    setTag(kLayerTag);
    SoundControl::sharedSoundControl()->playEffect("target", false);
    addLayout(kLayoutFile, kLayoutZOrder, kTouchPriority, "free coins");
    if (!layout_) return false;
    auto pressed = [this](engine::Widget* sender, engine::TouchPhase phase) {
        freeCoinsLayerBtCallback(sender, phase);
    };
    videoButton_ = listen("btn_free", kVideoTag, pressed);
    offerButton_ = listen("btn_offer", kOfferTag, pressed);
    closeButton_ = listen("btn_close", kCloseTag, pressed);
    // This uses the touch switch, while refreshShow below sets enabled state and opacity. A
    // refresh during the entry animation therefore does not call setTouchEnabled; enterOkCallBack
    // does that when the animation ends.
    setAllWidgetTouchEable(false);  // until the dialog has come in
    refreshShow();
    OpJni::hiddenBanner();
    return true;
}

void FreeCoinsLayer::refreshShow() {
    offerIf(videoButton_, OpJni::callIsVideoReady());
    offerIf(offerButton_, OpJni::hasOffer());
}

void FreeCoinsLayer::setAllWidgetTouchEable(bool enabled) {
    for (engine::Widget* button : {videoButton_, closeButton_}) {
        if (button) button->setTouchEnabled(enabled);
    }
}

void FreeCoinsLayer::onEnter() {
    RewardDialog::onEnter();
    // The observer captures a bare this pointer, so it is registered on entering and dropped in
    // onExit. Without that pairing a later message could call into a destroyed dialog.
    engine::NotificationCenter::shared().addObserver(
        this, kCloseMessage, [this](engine::Ref* object) { closelayer(object); });
}

void FreeCoinsLayer::onEntryTransitionFinished() {
    RewardDialog::onEntryTransitionFinished();
    playEnter([this] { enterOkCallBack(); });
}

void FreeCoinsLayer::onExit() {
    engine::NotificationCenter::shared().removeAllObservers(this);
    RewardDialog::onExit();
}

void FreeCoinsLayer::enterOkCallBack() {
    setAllWidgetTouchEable(true);
}

void FreeCoinsLayer::freeCoinsLayerBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (busy_) return;
    scaleAction(phase, sender);
}

void FreeCoinsLayer::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    ShowPress(phase, widget, kSlowPressTime);
    if (phase != engine::TouchPhase::Ended) return;
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    // The action waits until the button has returned to full size. The tag is read from the node
    // at that moment and decides the case in normalCallback, so the tags given in init must stay
    // distinct.
    PressScale(widget, 1.0f, kSlowPressTime, engine::CallFunc::create([this](engine::Node* node) {
                   normalCallback(node, node->tag());
               }));
}

void FreeCoinsLayer::normalCallback(engine::Node* /*node*/, int tag) {
    switch (tag) {
        case kVideoTag:
            busy_ = false;
            OpJni::callVideoPlay();
            break;
        case kOfferTag:
            busy_ = false;
            OpJni::callOfferWall();
            break;
        case kCloseTag:
            // Nothing is removed yet: the close message and the delegate's turn come from
            // setOverCallBack, after the leave animation.
            playLeave([this] { setOverCallBack(); });
            break;
        default:
            break;
    }
}

void FreeCoinsLayer::setOverCallBack() {
    // The message removes this dialog too; it must live until the delegate has seen it.
    engine::RefPtr<FreeCoinsLayer> keep(this);
    engine::NotificationCenter::shared().post(kCloseMessage);
    busy_ = false;
    closeWithTag(kCloseTag);
}

void FreeCoinsLayer::closelayer(engine::Ref* /*object*/) {
    removeFromParent();
}

}  // namespace game
