#pragma once
// The rules of a level as the shooter calls them: `RemoveLogic` implements this. The map layer
// creates them in its initialisation through `MapLayer::setRulesFactory` (the rules add
// themselves as a child of the map layer) and runs `update` every frame right after the world's
// step. Without rules the map layer still steps, scrolls and fires; no shot is ever fixed.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <vector>

#include "game/core/grid.h"

namespace game {

class Bubble;

class ShotRules {
public:
    // The frame pass over the contact lists; runs after the step, in the same frame.
    virtual void update(float dt) = 0;
    // The last shot has been fired: wait for the board to rest, then end the level. Once the
    // completion has begun it does nothing: the completion ends the level.
    virtual void checkGameOver() = 0;
    // The goal is reached: clear the board, throw the shots left into the jars, then end the
    // level.
    virtual void completiong() = 0;
    // A bubble's removal step reacts on its neighbours (rocks, clouds).
    virtual void checkRoundBall(Bubble* bubble) = 0;
    // A lightning bubble fires its row; false (nothing done) for any other bubble.
    virtual bool checkLightningBall(Bubble* bubble) = 0;
    // The cells that no longer hang from row 0, and dropping them.
    virtual std::vector<RowCol> checkFallBubble() = 0;
    virtual void FallBubble(const std::vector<RowCol>& cells) = 0;
    // Consecutive shots that cleared a group (`comboCount`); the furballs score more from 5.
    virtual int getComboCount() const = 0;

protected:
    ~ShotRules() = default;
};

}  // namespace game
