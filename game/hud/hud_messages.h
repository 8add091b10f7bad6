#pragma once
// The dialogs' messages that the HUD observes from its construction until it leaves the stage:
// a purchase closed, the ways out of the level after the pause dialog or the result screen, and
// the colour-blind switch.
// The game's own and misspelt names: docs/GLOSSARY.md.

namespace engine {
class Ref;
}

namespace game {

class GameshooterLayer;
class HudGoals;
class HudLevelEnd;

class HudMessages {
public:
    void attach(GameshooterLayer* hud, HudGoals* goals, const HudLevelEnd* levelEnd);

    // Observes the messages, under the HUD's name, so that it stops as it leaves the stage.
    void initAcceptObserMsg();
    // Out of the level: to the level map, the same level again, the next level.
    void gotoLevelScrollLayer(engine::Ref* sender);
    void replayGameMainUi(engine::Ref* sender);
    void goToNextLevel(engine::Ref* sender);
    // The colour-blind switch changed (in the pause dialog): the bubbles, the aim guide and the
    // goal picture show the colours' marks, or stop showing them, at once.
    void followColorBlindMode(engine::Ref* sender);

private:
    // The skill purchase dialog has closed: the HUD shows the counts it changed.
    void purchaseClosed(engine::Ref* sender);

    GameshooterLayer* hud_ = nullptr;
    HudGoals* goals_ = nullptr;
    const HudLevelEnd* levelEnd_ = nullptr;
};

}  // namespace game
