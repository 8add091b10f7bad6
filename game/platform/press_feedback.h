#pragma once
// The press feedback of buttons on the screens and dialogs: the button scaled over a short time.

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

namespace game {

// Scales `button` to `scale` over `seconds`, then runs `then` when given; feedback still running
// on the button is dropped first, so quick taps never leave it shrunk.
void PressScale(engine::Node* button, float scale, float seconds,
                engine::FiniteTimeAction* then = nullptr);

}  // namespace game
