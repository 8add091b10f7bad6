/*
 * Runs a scale action on a button, replacing whatever actions the button had.
 */
#include "game/platform/press_feedback.h"

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace game {

void PressScale(engine::Node* button, float scale, float seconds, engine::FiniteTimeAction* then) {
    // Stops every action on the button, not just scaling, so a `then` still waiting from an
    // earlier call never runs.
    button->stopAllActions();
    engine::FiniteTimeAction* scaling = engine::ScaleTo::create(seconds, scale);
    button->runAction(then ? engine::Sequence::create({scaling, then}) : scaling);
}

void ShowPress(engine::TouchPhase phase, engine::Node* button, float seconds, float pressed,
               float resting) {
    if (phase == engine::TouchPhase::Began) PressScale(button, pressed, seconds);
    if (phase == engine::TouchPhase::Cancelled) PressScale(button, resting, seconds);
}

}  // namespace game
