#pragma once
// The numbers of a running level that the simulator prints, read from the parts that keep them.
// Without a HUD nothing counts score or shots: the score is 0 and the shots left are the
// level's "BallNumber" less the shots the simulator saw fired. Without rules the combo is 0.

namespace game {
class GameshooterScene;
}

namespace bubblesim {

enum class Result { Playing, Won, Lost };

// "playing", "won" or "lost".
const char* ResultName(Result result);

struct Scoreboard {
    int score = 0;
    int shotsLeft = 0;
    int combo = 0;
    int stars = 0;
    Result result = Result::Playing;
};

Scoreboard ReadScoreboard(const game::GameshooterScene& game, int shotsFired);

}  // namespace bubblesim
