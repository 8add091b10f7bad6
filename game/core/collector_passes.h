#pragma once
// The bottom collector's passes of the rules' frame, in the order the rules run them: bubbles
// caught by a jar, falling bubbles wedged at rest, the first furball contact, and the sounds of
// the jars' rims and the walls. Each empties its contact list.

namespace game {

class RemoveLogic;

class CollectorPasses {
public:
    explicit CollectorPasses(RemoveLogic& rules);
    CollectorPasses(const CollectorPasses&) = delete;
    CollectorPasses& operator=(const CollectorPasses&) = delete;

    void disposeGatherBall();
    // A falling bubble or bonus throw whose body went to sleep outside every jar (wedged between
    // a furball and a rim) would keep the board from resting and the level from ending: it
    // leaves unscored.
    void disposeStuckFallingBalls();
    void disposeMaoQiuBall();
    void disposeMusic();

private:
    // A falling bubble's body has gone to sleep: the world's bodies tell, as most frames none has,
    // without a walk over the whole bubble layer.
    bool anyFallingBubbleAtRest() const;

    RemoveLogic& rules_;
};

}  // namespace game
