/*
 * Loads the title screen's layout, gives its named widgets tags and one shared touch listener, and
 * turns each accepted release into one action. A touch passes from welcomeBtCallback to
 * scaleAction, which sets busy_ and starts the release animation; when that ends, normalCallback
 * acts on the widget's tag. busy_ is cleared there for actions that finish on this screen, and by
 * cleanActFlag once a dialog over it has closed. The observers live from onEnter to onExit.
 */
#include "game/app/welcome.h"

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/events/notification_center.h"
#include "engine/scene/picture_node.h"
#include "engine/ui/check_box.h"
#include "engine/ui/widget_container.h"
#include "game/app/screen_pictures.h"
#include "game/platform/centred_layout.h"
#include "game/platform/op_jni.h"
#include "game/platform/press_feedback.h"
#include "game/platform/sound_control.h"
#include "game/platform/ui_delegate.h"
#include "game/state/user_data.h"
#include "sdk/umeng/mob_click_cpp.h"

namespace game {

namespace {

constexpr const char* kSettingsClosedMessage = "set_close_msg";
constexpr const char* kFreeCoinsClosedMessage = "free_coins_close_msg";
constexpr const char* kRewardAwakenTimer = "callStartRewardAwaken";

}  // namespace

Welcome* Welcome::create() {
    Welcome* welcome = engine::make<Welcome>();
    return welcome->init() ? welcome : nullptr;
}

bool Welcome::init() {
    umeng::MobClickCpp::startLevel(kAnalyticsLevel);

    addChild(CreateScreenBackground(kBackground));

    if (!loadLayout(kLayoutFile, "title screen")) return false;
    CentreLayoutOnScreen(layout_);
    addChild(layout_);

    struct Named {
        const char* name;
        int tag;
    };
    const Named widgets[] = {
        {"btn_play", ui_tag::kPlay},           {"CheckBox_sound", ui_tag::kSoundBox},
        {"CheckBox_music", ui_tag::kMusicBox}, {"CheckBox_colorblind", ui_tag::kColorBlindBox},
        {"btn_like", ui_tag::kLike},           {"btn_share", ui_tag::kShare}};
    // A widget missing from the layout is logged and skipped, so the screen still opens; that is
    // why the pointers looked up below are tested before use.
    for (const Named& named : widgets) {
        engine::Widget* widget = layout_->findWidget(named.name);
        if (!widget) {
            engine::Log::write("title screen: the layout has no widget %s", named.name);
            continue;
        }
        widget->setTag(named.tag);
        widget->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
            welcomeBtCallback(sender, phase);
        });
    }
    play_ = layout_->findWidget("btn_play");
    like_ = layout_->findWidget("btn_like");
    share_ = layout_->findWidget("btn_share");
    soundBox_ = layout_->find<engine::CheckBox>("CheckBox_sound");
    musicBox_ = layout_->find<engine::CheckBox>("CheckBox_music");
    colorBlindBox_ = layout_->find<engine::CheckBox>("CheckBox_colorblind");
    showAudioSwitches();

    // Comes after the centring and the widget lookup, since the icon's place is computed from
    // layout_ and like_.
    if (OpJni::hasIcon()) placeHostIcon();
    // Play, like and share take no touches until onEnter calls enterOkCallBack; the check boxes
    // are not covered by this switch.
    setAllWidgetTouchEable(false);
    OpJni::hiddenBanner();
    return true;
}

void Welcome::showAudioSwitches() {
    // "MUSIC_ON" is the sound-effect switch and "SOUND_ON" the music switch.
    UserData* user = UserData::sharedUserData();
    if (soundBox_) soundBox_->setSelected(!user->GetIsMusicOn());
    if (musicBox_) musicBox_->setSelected(!user->GetIsSoundOn());
    if (colorBlindBox_) colorBlindBox_->setSelected(user->GetIsColorBlindOn());
}

void Welcome::placeHostIcon() {
    if (!like_) return;
    // The host places the icon from four fractions of the screen, taken from the like button.
    const float visibleHeight = engine::Director::shared().visibleSize().height;
    const float height = like_->contentSize().height;
    const float scale = like_->scale();
    // The icon's side is the like button's drawn height as a fraction of the visible height: 100
    // points at scale 1 on a height of 1280 give 0.078125.
    const float side = height * scale / visibleHeight;
    const float likeY = layout_->position().y + like_->position().y;
    // Subtracting from 1 turns a height counted from the bottom into a fraction counted from the
    // top. With the numbers above, the layout at 0 and the button at 200, this is 1 - 310 / 1280 -
    // 0.1171875 = 0.640625.
    const float top = 1 - (likeY + height * scale + 10) / visibleHeight - 1.5f * side;
    OpJni::showIcon(side, side, 0.75f, top);
}

void Welcome::onEnter() {
    Dialog::onEnter();
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    for (const char* message : {kSettingsClosedMessage, kFreeCoinsClosedMessage}) {
        center.addObserver(this, message, [this](engine::Ref* object) { cleanActFlag(object); });
    }
    enterOkCallBack();
    scheduleOnce(
        kRewardAwakenTimer, [this](float delay) { callStartRewardAwaken(delay); },
        kRewardAwakenDelay);
}

void Welcome::onExit() {
    umeng::MobClickCpp::finishLevel(kAnalyticsLevel);
    // The observers hold a bare this, so they must be gone before the screen can be destroyed.
    engine::NotificationCenter::shared().removeAllObservers(this);
    Dialog::onExit();
}

void Welcome::welcomeBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (busy_) {
        // A check box has toggled itself already; it goes on showing the switch.
        if (phase == engine::TouchPhase::Ended) showAudioSwitches();
        return;
    }
    scaleAction(phase, sender);
}

void Welcome::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    ShowPress(phase, widget, kSlowPressTime);
    if (phase != engine::TouchPhase::Ended) return;
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    // Set before the animation starts: a second release while it plays would otherwise lead to a
    // second action.
    busy_ = true;
    PressScale(widget, 1.0f, kSlowPressTime,
               engine::CallFunc::create([this](engine::Node* node) { normalCallback(node); }));
}

void Welcome::normalCallback(engine::Node* widget) {
    SoundControl* sound = SoundControl::sharedSoundControl();
    const int tag = widget->tag();
    switch (tag) {
        case ui_tag::kPlay:
        case ui_tag::kSettings:
        case ui_tag::kVideoButton:
        case ui_tag::kVideoRequest:
            // The busy flag stays: the root scene replaces or covers this screen.
            if (delegate_) {
                delegate_->removeThisNode(tag, this);
            } else {
                removeFromParent();
            }
            // Returns at once, skipping the write to busy_ below, as the call above may have taken
            // this screen out of the scene.
            return;
        case ui_tag::kLike:
            OpJni::callToMarket();
            break;
        case ui_tag::kShare:
            OpJni::callShare();
            break;
        case ui_tag::kMusicBox:
            sound->SetIsSoundOn(!sound->GetIsSoundOn());
            showAudioSwitches();
            break;
        case ui_tag::kSoundBox:
            sound->SetIsMusicOn(!sound->GetIsMusicOn());
            showAudioSwitches();
            break;
        case ui_tag::kColorBlindBox: {
            UserData* user = UserData::sharedUserData();
            // The stored switch is flipped first and the box then set from it: off becomes on and
            // the box shows selected, whatever its own toggle did.
            user->SetIsColorBlindOn(!user->GetIsColorBlindOn());
            showAudioSwitches();
            break;
        }
        case ui_tag::kIconClick:
            OpJni::iconClick();
            break;
        default:
            return;
    }
    busy_ = false;
}

void Welcome::setAllWidgetTouchEable(bool enabled) {
    for (engine::Widget* widget : {play_, like_, share_}) {
        if (widget) widget->setTouchEnabled(enabled);
    }
}

void Welcome::enterOkCallBack() {
    setAllWidgetTouchEable(true);
}

void Welcome::cleanActFlag(engine::Ref* /*object*/) {
    // Both closing messages end here; without them the screen would stay busy after a dialog and
    // ignore every later press.
    busy_ = false;
}

void Welcome::callStartRewardAwaken(float /*delay*/) {
    OpJni::callStartRewardAwaken();
}

}  // namespace game
