#pragma once
// The settings dialog over the title screen: two sliders of two positions each (15 % off, 85 %
// on), for the background music and for the sound effects, and a close button. The root scene
// opens it and, told tag 2031 when the card's exit ends, removes it; the title screen hears
// "set_close_msg" and takes touches again.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/input/touch.h"
#include "game/platform/dialog.h"

namespace engine {
class Slider;
class Widget;
}  // namespace engine

namespace game {

class UiDelegate;

class SettingGame : public Dialog {
public:
    static constexpr const char* kLayoutFile = "UI/SettingUi_1.json";
    static constexpr int kZLayout = 21;
    static constexpr int kTagClose = 2031;
    static constexpr int kTagMusicSlider = 2032;
    static constexpr int kTagSoundSlider = 2033;
    static constexpr int kOffPercent = 15;
    static constexpr int kOnPercent = 85;
    static constexpr const char* kClosedMessage = "set_close_msg";

    // What a slider heard: a phase of the finger's touch, or its percentage changed by it.
    enum class SliderEvent { Touched, PercentChanged };

    // Null when the layout cannot be loaded.
    static SettingGame* create();

    bool init();
    void setDelegate(UiDelegate* delegate) { delegate_ = delegate; }
    UiDelegate* getDelegate() const { return delegate_; }

    // The card's entry; the widgets take touches when it ends.
    void onEntryTransitionFinished() override;

    // The close button's touch listener.
    void setBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    // Snaps the slider to its nearer position; a change by the finger sets its switch.
    void sliderPercentChangeCallback(engine::Slider* slider, SliderEvent event);
    // The sliders show the switches.
    void refreshShow();
    // The card's exit has ended.
    void setOverCallBack();
    void enterOkCallBack();
    void setAllWidgetTouchEable(bool enabled);

private:
    engine::Widget* close_ = nullptr;
    engine::Slider* music_ = nullptr;
    engine::Slider* sound_ = nullptr;
    UiDelegate* delegate_ = nullptr;
};

}  // namespace game
