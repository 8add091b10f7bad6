#pragma once
// What the shooter asks of the HUD layer of a running level. `GameshooterLayer` implements it;
// until then a test HUD can. The HUD creates the map layer as its first child and hands itself
// in with `MapLayer::setHud`; it plays the field's sounds (`FieldSounds`); the game scene finds it
// through the factory it is given
// (`GameshooterScene::setHudFactory`).
//
// The frame: the HUD's `update(dt)` (the layer's own) must run the map layer's `update(dt)`
// first. Touches reach the layer's touch handlers and must be passed unchanged to the map
// layer's, whose answer to the touch-began decides the claim.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/base/geometry.h"
#include "game/core/field_sounds.h"

namespace engine {
class Layer;
}

namespace game {

class Bubble;

class GameHud : public FieldSounds {
public:
    // The layer the scene adds and relays the frame and touches to.
    virtual engine::Layer* hudLayer() = 0;
    virtual void keyBackClicked() = 0;

    // Launcher and shots.
    virtual bool isGameWin() const = 0;
    virtual void reduceBubble(int shots) = 0;
    virtual int getLaveBubbleNum() const = 0;  // shots left (`ball_number`)
    virtual int getGainGoalNum() const = 0;    // goal items collected (`gain_goalnum`)
    virtual int getGoalNumber() const = 0;     // goal items needed (`goal_number`)
    // The top panel (the layout widget "main_goal"); the aim guide and the scrolling stop below it.
    virtual engine::Size getUpPannelSize() const = 0;

    // Bubbles leaving the game.
    virtual void sureRemoveBubble(Bubble* bubble) = 0;
    virtual void addScore(int points, engine::Vec2 position, Bubble* bubble) = 0;
    virtual void showRemoveBubble(Bubble* bubble) = 0;

    // The bottom collector: points of a jar or a furball bounce shown at a map-layer position.
    virtual void addBigScore(int points, engine::Vec2 position) = 0;

    // The furball skill chosen before the level, applied when the opening scroll ends.
    virtual void useMaoQiuTool() = 0;

    // Shots settling: the combo after every settled shot, and a goal item taken back when a shot
    // settles over a bottom object again.
    virtual void gameComb(int comboCount) = 0;
    virtual void popStarNumber() = 0;

    // The end of a level: the completion sequence and its bonus throws, then the verdict once
    // the board rests (a win when the goal is reached, otherwise a loss).
    virtual void gameOver() = 0;

protected:
    ~GameHud() = default;
};

}  // namespace game
