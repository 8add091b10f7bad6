#pragma once
// The end of a level: the completion once the goal is complete, the verdict when the board
// rests, the saved result, the one offer of more shots per level, and the way out of the level
// after its result. The screens that close a level come from the factories of hud_dialogs.h,
// the ways out from the hooks of hud_navigation.h.

#include "game/hud/hud_dialogs.h"

namespace game {

class GameshooterLayer;
struct GoalProgress;

class HudLevelEnd {
public:
    void attach(GameshooterLayer* hud);
    // A new level: no offer of more shots made yet.
    void start();

    // After every change of the collected goal items: a loss that waited for flying goal items
    // goes on once they have all landed; the goal complete starts the completion.
    void checkComplete(GoalProgress& goal);
    // The board rests after the last shot or after the bonus throws: a loss offers more shots
    // once, a win saves the result; either way the global game state keeps the outcome.
    void gameOver(GoalProgress& goal);
    // Raises the stored score and stars of the current level, never lowers them, and unlocks
    // the next level when this was the highest one open and a file for the next one exists.
    void saveData(int score, int stars) const;
    // The offer of more shots after a loss: once per level, the offer or the rating prompt;
    // after that (when `show`) the result screen.
    void offerMoreShots(bool show);
    // Adds a closing screen (the result, the offer or the rating prompt) at its z-order with its
    // tag, or logs that there is none yet.
    void addDialog(HudDialog dialog);

    // Out of the level, through the loading screen to the level map.
    void toLevelMap() const;
    // The same level again; above level 5 by way of the map and its gift box.
    void replay() const;
    // The next level when there is one (a file for it, within the configured level count),
    // else the level map.
    void toNextLevel() const;

    // The end of the level has been evaluated; an offer of more shots clears it, so the next
    // end is evaluated again.
    bool verdictGiven = false;
    // The verdict found every goal item on its way and started the completion itself.
    bool completionStartedByVerdict = false;
    // A loss was evaluated while marked goal items were still flying: the offer waits for them.
    bool lossAwaitsFlights = false;
    // The level is finishing: pause and back are refused.
    bool completing = false;
    // A closing screen has been asked for (and shown, when one is registered).
    bool endScreenAsked = false;

private:
    void startCompletion();

    // The score and the shots in hand when the completion began (none yet: -1): what the finish
    // added is the end bonus that the won line tells.
    int scoreAtCompletion_ = -1;
    int shotsAtCompletion_ = 0;

    GameshooterLayer* hud_ = nullptr;
};

}  // namespace game
