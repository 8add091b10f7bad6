#pragma once
// The numbers of a running level that the simulator prints and the window follows, read from
// the parts that keep them: score, shots left and stars from the HUD, the combo from the rules.
// The level has ended when
// the HUD shows its verdict: the result screen, or the offer of more shots or the rating prompt
// (the simulator takes no offer); the global game state says whether it was a win.

namespace game {

class GameshooterScene;

enum class LevelResult { Playing, Won, Lost };

// "playing", "won" or "lost".
const char* LevelResultName(LevelResult result);

struct Scoreboard {
    int score = 0;
    int shotsLeft = 0;
    int combo = 0;
    int stars = 0;
    LevelResult result = LevelResult::Playing;
};

Scoreboard ReadScoreboard(const GameshooterScene& game);

}  // namespace game
