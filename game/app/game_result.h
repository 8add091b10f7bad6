#pragma once
// The result screen over the field when a level ends (tag 7777 on the HUD): after a win the card
// with up to three lit stars, the score and the level, and the buttons menu and next; after a
// loss the card with the score and the level, and the buttons menu and retry. The outcome,
// score and stars come from the global game state, which the HUD filled first.
//
// The background music is silent from when the screen is built to the first touch on a button,
// without a change to the player's music switch (SoundControl::silenceMusic): an application
// ended over the screen starts again with the music the player chose. A released button plays
// the card's exit, then its message tells the HUD where to go, and the screen removes itself.
// One release only: the busy flag stays set.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/input/touch.h"
#include "game/platform/dialog.h"

namespace engine {
class DigitLabelWidget;
class Widget;
}  // namespace engine

namespace game {

class GameResult : public Dialog {
public:
    static constexpr const char* kWinLayout = "UI/Win_UI.ExportJson";
    static constexpr const char* kLoseLayout = "UI/Lose_UI.ExportJson";
    static constexpr const char* kStarArmatureFile = "UI/GoalPic/win_star/win_star.ExportJson";
    static constexpr const char* kStarArmature = "win_star";
    static constexpr const char* kStarMovement = "star_Light";

    static constexpr int kTagMenu = 20001;
    static constexpr int kTagReplay = 20002;
    static constexpr int kTagNext = 20003;
    static constexpr const char* kMenuMessage = "result_menu_msg";
    static constexpr const char* kReplayMessage = "result_replay_msg";
    static constexpr const char* kNextMessage = "result_next_msg";

    static constexpr int kZStarEffect = 200;
    // Star n lights up n x 0.5 - 0.3 s after the screen is in: 0.2, 0.7 and 1.2 s.
    static float starEffectDelay(int n) { return n * 0.5f - 0.3f; }

    // Null when the layout cannot be loaded.
    static GameResult* create();

    bool init();
    // Analytics: the level finished or failed.
    void onEnter() override;
    // The card's entry, its sounds and the star effects.
    void onEntryTransitionFinished() override;

    // The buttons' touch listener: ignored while busy.
    void resultCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    // The card's exit has ended: the pressed button's message, then the screen goes.
    void resultOverCallBack();

    // The lit stars (after a win) and the score.
    virtual void refreshShow();
    void setStarVisible(bool first, bool second, bool third);
    // The light of the first, second and third star.
    void musicStar();
    void musicStar1();
    void musicStar2();
    void enterCallback();
    void ADEnterCallback();
    void callWin(float delay);
    void enterOkCallBack();
    void setAllWidgetTouchEable(bool enabled);

    bool isWin() const { return win_; }
    int getPendingTag() const { return pendingTag_; }

private:
    void findButton(const char* name, int tag);
    // Adds the light of star n (1 to 3) over its anchor.
    void lightStar(int n, const char* sound);

    bool win_ = false;
    engine::Widget* buttons_[3] = {nullptr, nullptr, nullptr};  // menu, replay, next
    engine::Widget* litStars_[3] = {nullptr, nullptr, nullptr};
    engine::Widget* starAnchors_[3] = {nullptr, nullptr, nullptr};
    engine::DigitLabelWidget* score_ = nullptr;
    int pendingTag_ = -1;
};

}  // namespace game
