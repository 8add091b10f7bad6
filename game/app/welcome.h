#pragma once
// The title screen: the background, the play button, the check boxes of the sound effects and
// the music (selected means muted), the store-page ("like") and share buttons, and the host's
// promotional icon beside the like button when the host has one. Play hands control to the root
// scene (UiDelegate), which replaces this screen with the level map.
//
// One press at a time: a release sets the busy flag and other presses are ignored until the
// press is handled, or until the settings or free-coins dialog reports that it closed.
//
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/input/touch.h"
#include "game/platform/dialog.h"

namespace engine {
class CheckBox;
class Ref;
class Widget;
}  // namespace engine

namespace game {

class UiDelegate;

class Welcome : public Dialog {
public:
    static constexpr const char* kLayoutFile = "UI/Main_UI.ExportJson";
    static constexpr const char* kBackground = "UI/UI/bg/bg_main.jpg";
    static constexpr const char* kAnalyticsLevel = "03";
    static constexpr float kRewardAwakenDelay = 1.0f;

    // Null when the layout cannot be loaded.
    static Welcome* create();

    bool init();
    void setDelegate(UiDelegate* delegate) { delegate_ = delegate; }

    // Listens for the closing dialogs, takes touches and asks the host for its reward a second
    // later.
    void onEnter() override;
    void onExit() override;

    // The touch listener of the five widgets.
    void welcomeBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    // After the release animation: acts on the widget's tag.
    void normalCallback(engine::Node* widget);
    // Play, like and share.
    void setAllWidgetTouchEable(bool enabled);
    void enterOkCallBack();
    void cleanActFlag(engine::Ref* object);
    void callStartRewardAwaken(float delay);

private:
    void placeHostIcon();
    // Check boxes show the switches: the audio ones selected while muted, the colour-blind one
    // while on.
    void showAudioSwitches();

    engine::Widget* play_ = nullptr;
    engine::Widget* like_ = nullptr;
    engine::Widget* share_ = nullptr;
    engine::CheckBox* soundBox_ = nullptr;
    engine::CheckBox* musicBox_ = nullptr;
    engine::CheckBox* colorBlindBox_ = nullptr;
    UiDelegate* delegate_ = nullptr;
};

}  // namespace game
