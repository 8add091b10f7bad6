#pragma once
// The press feedback of buttons on the screens and dialogs: the button scaled over a short time.

#include "engine/input/touch.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

namespace game {

constexpr float kPressedScale = 0.8f;
// How long a button takes to shrink or come back: most buttons at once, the larger ones (the
// title's, the rating prompt's, the free-coins offers, the pause dialog's switches) softly.
constexpr float kQuickPressTime = 0.03f;
constexpr float kSlowPressTime = 0.1f;

// Scales `button` to `scale` over `seconds`, then runs `then` when given; feedback still running
// on the button is dropped first, so quick taps never leave it shrunk.
void PressScale(engine::Node* button, float scale, float seconds,
                engine::FiniteTimeAction* then = nullptr);

// Touch down scales the button to `pressed`, a cancelled touch back to `resting`, over
// `seconds`; the other phases leave it (a release is the caller's: it acts, and says how the
// button comes back).
void ShowPress(engine::TouchPhase phase, engine::Node* button, float seconds,
               float pressed = kPressedScale, float resting = 1.0f);

}  // namespace game
