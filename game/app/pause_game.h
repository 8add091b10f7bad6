#pragma once
// The pause dialog over a running level (z-order 21 on the HUD): resume, restart, back to the
// menu, and the check boxes of the sound effects and the music (selected means muted). Restart
// and menu tell the HUD at once ("pause_replay_msg", "pause_menu_msg"), which replaces the
// scene; resume plays the card's exit first and then leaves the level as it was.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/input/touch.h"
#include "game/platform/dialog.h"

namespace engine {
class Widget;
}  // namespace engine

namespace game {

class GameshooterLayer;

class PauseGame : public Dialog {
public:
    static constexpr const char* kLayoutFile = "UI/Paused_UI.ExportJson";
    static constexpr int kZLayout = 21;
    static constexpr int kTagMenu = 2021;
    static constexpr int kTagRestart = 2022;
    static constexpr int kTagResume = 2023;
    static constexpr int kTagSoundBox = 19998;
    static constexpr int kTagMusicBox = 19997;
    static constexpr int kTagColorBlindBox = 19999;
    static constexpr const char* kMenuMessage = "pause_menu_msg";
    static constexpr const char* kReplayMessage = "pause_replay_msg";
    static constexpr const char* kContinueMessage = "pause_continue_msg";

    // Null when the layout cannot be loaded.
    static PauseGame* create();

    bool init();
    void setGameLayer(GameshooterLayer* hud) { gameLayer_ = hud; }
    GameshooterLayer* getGameLayer() const { return gameLayer_; }

    // The card's entry; the buttons take touches when it ends.
    void onEntryTransitionFinished() override;

    // The three buttons' touch listener: ignored while busy.
    void pauseBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    // The check boxes' touch listener.
    void checkBoxCallBack(engine::Widget* sender, engine::TouchPhase phase);
    // After a check box's release: toggles its switch.
    void normalCallback(engine::Node* box);
    // The card's exit has ended (resume).
    void pauseOverCallBack();
    void enterOkCallBack();
    void callAd(float delay);
    void setAllWidgetTouchEable(bool enabled);

    int getPendingTag() const { return pendingTag_; }

private:
    engine::Widget* findWidget(const char* name, int tag);
    // The check boxes show the switches (the audio ones selected while muted, the colour-blind
    // one while on).
    void showAudioSwitches();
    // Menu and restart: the HUD leaves the level on the message.
    void leaveWith(const char* message);

    engine::Widget* buttons_[3] = {nullptr, nullptr, nullptr};  // menu, restart, resume
    GameshooterLayer* gameLayer_ = nullptr;
    int pendingTag_ = -1;
};

}  // namespace game
