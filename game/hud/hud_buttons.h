#pragma once
// The HUD's buttons and the back key: the skill pictures choose a skill for the next shot, or
// offer it for sale with none left; the purchase buttons offer theirs; the pause button and the
// back key open the pause dialog. The pause and purchase dialogs they open come from the
// factories of hud_dialogs.h.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/base/ref.h"
#include "engine/input/touch.h"

namespace engine {
class Node;
class Widget;
class WidgetContainer;
}  // namespace engine

namespace game {

class GameshooterLayer;
class HudLevelEnd;
class HudSkills;

class HudButtons {
public:
    static constexpr int kTagPauseButton = 2061;

    void attach(GameshooterLayer* hud, HudSkills* skills, const HudLevelEnd* levelEnd);
    // The skills' pictures and purchase buttons, and the pause button ("main_pause_bt"), report
    // to the callbacks below.
    void findWidgets(const engine::WidgetContainer* layout);

    // A skill picture: it takes touches only while the launcher is loaded and idle and the level
    // is being played; its press shows.
    void mainUseSkillCallback(engine::Widget* sender, engine::TouchPhase phase);
    // The pause button and the three purchase buttons, while shots are left and the goal is not
    // complete. Pause is refused during the level's tutorial and its completion.
    void mainBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    // The back key (the game scene has played its sound): the pause dialog, unless a closing
    // screen or a pause dialog is open, the tutorial runs or the level is completing; an open
    // purchase dialog gives way to it.
    void keyBackClicked();
    // Opens the skill purchase dialog for a skill type (z-order 20).
    void addBuyUi(int skillType);
    // The purchase dialog has closed: the counts it changed are shown.
    void redisplayMainUi();

    // The pause dialog while it is open; it clears itself when it resumes the level.
    engine::Node* getPauseLayer() const { return pauseLayer_.get(); }
    void setPauseLayer(engine::Node* dialog) { pauseLayer_ = dialog; }

private:
    // Skills can be chosen: the launcher loaded and idle, shots left, the goal not complete.
    bool skillsAllowed() const;
    // The level's tutorial is on screen.
    static bool tutorialRunning();
    bool pauseOpen() const;
    void addPauseUi();

    GameshooterLayer* hud_ = nullptr;
    HudSkills* skills_ = nullptr;
    const HudLevelEnd* levelEnd_ = nullptr;
    engine::RefPtr<engine::Node> pauseLayer_;
};

}  // namespace game
