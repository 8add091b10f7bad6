#pragma once
// The screens that close a level over the HUD, as the HUD asks for them: the result screen
// (tag 7777), and after a loss the offer of three more shots or the rating prompt (tag 81111).
// Each screen registers the factory that makes it; the HUD adds what a factory returns at
// z-order 34 with the tag of its kind. Until a screen is registered the HUD only logs that it
// would have shown it: the outcome of the level is in the global game state either way
// (`GlobalData::getGameWin`, `getCurrentGainScoreandStar`).

#include <functional>

namespace engine {
class Node;
}

namespace game {

class GameshooterLayer;

enum class LevelEndDialog { Result, ExtraBubblesOffer, RatingPrompt };

// Makes the screen for the HUD that asks; none when it cannot.
using LevelEndDialogFactory = std::function<engine::Node*(GameshooterLayer* hud)>;

// An empty factory unregisters the screen.
void setLevelEndDialogFactory(LevelEndDialog dialog, LevelEndDialogFactory factory);
// The registered screen for `hud`, or none when nothing is registered or the factory made none.
engine::Node* makeLevelEndDialog(LevelEndDialog dialog, GameshooterLayer* hud);
// "result screen", "extra-bubbles offer", "rating prompt": for log lines.
const char* levelEndDialogName(LevelEndDialog dialog);

}  // namespace game
