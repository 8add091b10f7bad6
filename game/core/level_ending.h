#pragma once
// The end of a level, a part of the rules: the completion sequence once the goal is reached
// (row 0 burst, the launcher emptied, the shots left thrown into the jars as a bonus), and the
// wait for the board to rest after the last shot, before the HUD gives its verdict. It runs on
// the rules' node (its schedules and actions), which owns it.

namespace game {

class RemoveLogic;

class LevelEnding {
public:
    explicit LevelEnding(RemoveLogic& rules);
    LevelEnding(const LevelEnding&) = delete;
    LevelEnding& operator=(const LevelEnding&) = delete;

    void completiong();
    void clerReadyBubble();
    void throwBubble();
    void checkUpdate(float dt);
    void checkThrowBubbleUpdate(float dt);
    void checkGameOver();
    void checkGameOverUpdate(float dt);

    // The completion sequence has passed its wait for shots in flight.
    bool getCompleted() const { return completed_; }

private:
    // Any bubble body's bubble moving, waiting for its removal or removing; `showAll` also makes
    // every one of them visible (the end of the bonus throws).
    bool anyBubbleBusy(bool showAll) const;

    RemoveLogic& rules_;
    // The completion sequence has been asked for: from then on it alone ends the level, with the
    // verdict after its bonus throws.
    bool completionBegun_ = false;
    bool completed_ = false;
};

}  // namespace game
