/*
 * Builds the pause dialog from its layout and turns touches into notifications and switch changes.
 * init wires the widgets with the buttons off; onEntryTransitionFinished plays the entry, after
 * which enterOkCallBack turns the buttons on and schedules the ad. A button's release passes
 * through pauseBtCallback to scaleAction, which either leaves at once by leaveWith or plays the
 * exit and ends in pauseOverCallBack. The check boxes have a path of their own, through the press
 * animation to normalCallback. Widgets are told apart by the tags that findWidget gives them.
 */
#include "game/app/pause_game.h"

#include <utility>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/events/notification_center.h"
#include "engine/ui/check_box.h"
#include "engine/ui/widget_container.h"
#include "game/app/dialog_frame.h"
#include "game/hud/gameshooter_layer.h"
#include "game/platform/op_jni.h"
#include "game/platform/press_feedback.h"
#include "game/platform/sound_control.h"
#include "game/state/user_data.h"

namespace game {

namespace {

constexpr const char* kAdTimer = "callAd";

}  // namespace

PauseGame* PauseGame::create() {
    PauseGame* pause = engine::make<PauseGame>();
    return pause->init() ? pause : nullptr;
}

bool PauseGame::init() {
    addChild(DialogBackdrop::create());
    SoundControl::sharedSoundControl()->playEffect("target", false);
    // A failed load makes create return null, so the code below can rely on layout_.
    if (!loadLayout(kLayoutFile, "pause dialog")) return false;
    addChild(layout_, kZLayout);

    buttons_[0] = findWidget("btn_menu", kTagMenu);
    PlaceDialogCard(layout_, "paused_panel", "Panel_btn_menu", "btn_menu");
    OpJni::onEvent("into_pause", "into_pause", 1);
    buttons_[1] = findWidget("btn_restart", kTagRestart);
    buttons_[2] = findWidget("btn_resume", kTagResume);
    // A button missing from the layout is null here and is skipped; the dialog opens with the
    // others.
    for (engine::Widget* button : buttons_) {
        if (button) {
            button->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
                pauseBtCallback(sender, phase);
            });
        }
    }
    for (auto [name, tag] :
         {std::pair{"CheckBox_sound", kTagSoundBox}, std::pair{"CheckBox_music", kTagMusicBox},
          std::pair{"CheckBox_colorblind", kTagColorBlindBox}}) {
        if (engine::Widget* box = findWidget(name, tag)) {
            box->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
                checkBoxCallBack(sender, phase);
            });
        }
    }
    showAudioSwitches();
    // Off until the entry has ended, so that a tap cannot start leaving while the card is still
    // coming in.
    setAllWidgetTouchEable(false);
    return true;
}

// Finds a widget by its layout name and gives it the tag the callbacks switch on. A missing widget
// is logged and comes back as null, which callers must test.
engine::Widget* PauseGame::findWidget(const char* name, int tag) {
    engine::Widget* widget = layout_->findWidget(name);
    if (!widget) {
        engine::Log::write("pause dialog: the layout has no widget %s", name);
        return nullptr;
    }
    widget->setTag(tag);
    return widget;
}

void PauseGame::showAudioSwitches() {
    // "MUSIC_ON" is the sound-effect switch and "SOUND_ON" the music switch.
    UserData* user = UserData::sharedUserData();
    if (auto* box = layout_->find<engine::CheckBox>("CheckBox_sound")) {
        box->setSelected(!user->GetIsMusicOn());
    }
    if (auto* box = layout_->find<engine::CheckBox>("CheckBox_music")) {
        box->setSelected(!user->GetIsSoundOn());
    }
    if (auto* box = layout_->find<engine::CheckBox>("CheckBox_colorblind")) {
        box->setSelected(user->GetIsColorBlindOn());
    }
}

void PauseGame::onEntryTransitionFinished() {
    Dialog::onEntryTransitionFinished();
    playEnter([this] { enterOkCallBack(); });
}

void PauseGame::enterOkCallBack() {
    setAllWidgetTouchEable(true);
    // The scheduler makes the ad call, with no delay added, so it does not run inside the entry
    // animation's own callback.
    scheduleOnce(
        kAdTimer, [this](float delay) { callAd(delay); }, 0);
}

void PauseGame::callAd(float /*delay*/) {
    OpJni::mustbeShowInterstitial();
}

// Reaches the three buttons only; the check boxes are not in buttons_ and keep the touch state
// they have.
void PauseGame::setAllWidgetTouchEable(bool enabled) {
    for (engine::Widget* button : buttons_) {
        if (button) button->setTouchEnabled(enabled);
    }
}

void PauseGame::pauseBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (busy_) return;
    scaleAction(phase, sender);
}

void PauseGame::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    ShowPress(phase, widget, kQuickPressTime);
    // Phases before the release change only the look of the button; the action waits for Ended.
    if (phase != engine::TouchPhase::Ended) return;
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    PressScale(widget, 1.0f, kQuickPressTime);
    switch (widget->tag()) {
        case kTagResume:
            OpJni::hiddenNativeAd();
            // The message is chosen later, when the exit has ended, so the tag is stored for
            // pauseOverCallBack to read.
            pendingTag_ = kTagResume;
            playLeave([this] { pauseOverCallBack(); });
            break;
        case kTagMenu:
            leaveWith(kMenuMessage);
            break;
        case kTagRestart:
            leaveWith(kReplayMessage);
            break;
        default:
            break;
    }
}

void PauseGame::leaveWith(const char* message) {
    // Set before the post, so that a further button touch is dropped in pauseBtCallback.
    busy_ = true;
    OpJni::hiddenNativeAd();
    // Kept alive through the post: the HUD replaces the scene on it.
    engine::RefPtr<PauseGame> self(this);
    engine::NotificationCenter::shared().post(message);
    removeFromParent();
}

// Turns the stored tag into a message and closes the dialog. The initial tag, -1, matches no case:
// the message stays null, nothing is posted and the dialog still closes.
void PauseGame::pauseOverCallBack() {
    const char* message = nullptr;
    switch (pendingTag_) {
        case kTagRestart:
            message = kReplayMessage;
            break;
        case kTagResume:
            message = kContinueMessage;
            break;
        case kTagMenu:
            message = kMenuMessage;
            break;
        default:
            break;
    }
    pendingTag_ = kTagResume;
    // Observers run inside the post and may let go of the dialog, while gameLayer_ and
    // removeFromParent are still needed after it.
    engine::RefPtr<PauseGame> self(this);
    if (message) engine::NotificationCenter::shared().post(message);
    // The HUD is told that it has no pause layer before the dialog goes, so it does not keep a
    // pointer to a removed one.
    if (gameLayer_) gameLayer_->setPauseLayer(nullptr);
    removeFromParent();
}

void PauseGame::checkBoxCallBack(engine::Widget* sender, engine::TouchPhase phase) {
    ShowPress(phase, sender, kSlowPressTime);
    if (phase != engine::TouchPhase::Ended) return;
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    // The switch flips in the callback given to the press animation, not here; normalCallback
    // receives the box and tells by its tag which switch is meant.
    PressScale(sender, 1.0f, kSlowPressTime,
               engine::CallFunc::create([this](engine::Node* box) { normalCallback(box); }));
}

void PauseGame::normalCallback(engine::Node* box) {
    SoundControl* sound = SoundControl::sharedSoundControl();
    if (box->tag() == kTagMusicBox) sound->SetIsSoundOn(!sound->GetIsSoundOn());
    if (box->tag() == kTagSoundBox) sound->SetIsMusicOn(!sound->GetIsMusicOn());
    if (box->tag() == kTagColorBlindBox) {
        // The level behind the dialog follows at once (the HUD observes the switch).
        UserData* user = UserData::sharedUserData();
        user->SetIsColorBlindOn(!user->GetIsColorBlindOn());
    }
    // The audio switches are changed through SoundControl but read back from UserData, so the
    // boxes show the new state only because those setters store it there. Turning the effects off,
    // for example, ends with the sound box selected.
    showAudioSwitches();
}

}  // namespace game
