/*
 * Uses two sliders as on/off switches for the music and the sound effects. init loads the layout,
 * wires the widgets and lets refreshShow set the sliders from SoundControl; touches stay off until
 * the entry animation ends in enterOkCallBack. Slider touches and percent changes both arrive in
 * sliderPercentChangeCallback, which snaps the slider to one end and stores the switch if it has
 * changed. The close button plays the exit and ends in setOverCallBack, which posts the closing
 * message and passes the dialog to its delegate.
 */
#include "game/app/setting_game.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/events/notification_center.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget_container.h"
#include "game/platform/centred_layout.h"
#include "game/platform/press_feedback.h"
#include "game/platform/sound_control.h"
#include "game/platform/ui_delegate.h"

namespace game {

SettingGame* SettingGame::create() {
    SettingGame* setting = engine::make<SettingGame>();
    return setting->init() ? setting : nullptr;
}

bool SettingGame::init() {
    if (!loadLayout(kLayoutFile, "settings dialog")) return false;
    addChild(DialogBackdrop::create());
    addChild(layout_, kZLayout);
    CentreLayoutOnScreen(layout_);

    close_ = layout_->findWidget("set_close_bt");
    if (close_) {
        close_->setTag(kTagClose);
        close_->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
            setBtCallback(sender, phase);
        });
    }
    music_ = layout_->find<engine::Slider>("set_music_slider");
    sound_ = layout_->find<engine::Slider>("set_sound_slider");
    for (auto [slider, tag] :
         {std::pair{music_, kTagMusicSlider}, std::pair{sound_, kTagSoundSlider}}) {
        // A missing slider is logged and left out, and the rest of the dialog still works; later
        // uses test for null.
        if (!slider) {
            engine::Log::write("settings dialog: a slider is missing from %s", kLayoutFile);
            continue;
        }
        slider->setTag(tag);
        // The phase is ignored because a touch only snaps the slider; the switch changes on a
        // percent report alone.
        slider->setTouchListener([this](engine::Widget* sender, engine::TouchPhase) {
            sliderPercentChangeCallback(static_cast<engine::Slider*>(sender), SliderEvent::Touched);
        });
        slider->setPercentListener([this](engine::Slider* changed, int) {
            sliderPercentChangeCallback(changed, SliderEvent::PercentChanged);
        });
    }
    if (!close_) engine::Log::write("settings dialog: no close button in %s", kLayoutFile);
    refreshShow();
    setAllWidgetTouchEable(false);
    return true;
}

void SettingGame::refreshShow() {
    // "SOUND_ON" is the music switch and "MUSIC_ON" the sound-effect switch.
    SoundControl* sound = SoundControl::sharedSoundControl();
    if (music_) music_->setPercent(sound->GetIsSoundOn() ? kOnPercent : kOffPercent);
    if (sound_) sound_->setPercent(sound->GetIsMusicOn() ? kOnPercent : kOffPercent);
}

void SettingGame::onEntryTransitionFinished() {
    Dialog::onEntryTransitionFinished();
    playEnter([this] { enterOkCallBack(); });
}

void SettingGame::enterOkCallBack() {
    setAllWidgetTouchEable(true);
}

void SettingGame::setAllWidgetTouchEable(bool enabled) {
    // The casts give the list one element type, which the loop needs: the sliders have a derived
    // type, close_ the base one.
    for (engine::Widget* widget :
         {close_, static_cast<engine::Widget*>(music_), static_cast<engine::Widget*>(sound_)}) {
        if (widget) widget->setTouchEnabled(enabled);
    }
}

void SettingGame::sliderPercentChangeCallback(engine::Slider* slider, SliderEvent event) {
    // Read before the snap overwrites it, so that the snap and the switch both follow the position
    // the slider was moved to. The two tests agree on whole numbers: 50 snaps to off and gives
    // false, 51 snaps to on and gives true.
    const int percent = slider->percent();
    slider->setPercent(percent < 51 ? kOffPercent : kOnPercent);
    if (event != SliderEvent::PercentChanged) return;
    const bool on = percent > 50;
    SoundControl* sound = SoundControl::sharedSoundControl();
    const bool music = slider->tag() == kTagMusicSlider;
    // A slider with neither tag stops here; otherwise it would be taken for the sound-effect
    // slider below.
    if (!music && slider->tag() != kTagSoundSlider) return;
    // Only a real change is stored and clicks. With the music on, reports of 80 and 60 return
    // here, and one of 40 turns it off.
    if ((music ? sound->GetIsSoundOn() : sound->GetIsMusicOn()) == on) return;
    if (music) {
        sound->SetIsSoundOn(on);
    } else {
        sound->SetIsMusicOn(on);
    }
    sound->playEffect("btn", false);
}

void SettingGame::setBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    ShowPress(phase, sender, kQuickPressTime);
    if (phase != engine::TouchPhase::Ended) return;
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    if (sender->tag() != kTagClose) return;
    // The dialog is handed back only when the exit animation has ended.
    playLeave([this] { setOverCallBack(); });
}

// Reached after the exit animation and also straight from the root layer's back key, so it must
// not rely on the exit having been played.
void SettingGame::setOverCallBack() {
    // The delegate may remove the dialog inside its call; this reference keeps the object alive
    // until the function returns.
    engine::RefPtr<SettingGame> self(this);
    engine::NotificationCenter::shared().post(kClosedMessage);
    busy_ = false;
    // With a delegate the removal is left to it, so that it can forget its own pointer as well;
    // without one the dialog removes itself.
    if (delegate_) {
        delegate_->removeThisNode(kTagClose, this);
    } else {
        removeFromParent();
    }
}

}  // namespace game
