#pragma once
// A bubble's way out of the game, a part of the bubble: the staggered removal (it waits its turn,
// runs once, scores and sounds, plays its removal movement and goes at the movement's end), the
// removal at once with no movement, the skill shots' bursts, and the falls of a bubble cut off
// from the grid and of a left-over shot thrown at the level's end. The states it passes through
// are the bubble's flags (docs/GLOSSARY.md, "The bubble's removal flags"). It runs on the
// bubble's node (its schedules and actions), which owns it.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>

namespace game {

class Bubble;

class BubbleRemoval {
public:
    explicit BubbleRemoval(Bubble& bubble);
    BubbleRemoval(const BubbleRemoval&) = delete;
    BubbleRemoval& operator=(const BubbleRemoval&) = delete;

    void removeBubble();
    void removeBubbleCallback();
    void removeBubble2();
    void removeHuoQiu();
    void removeZhaDan();
    void removeCaiQiu();
    void fallBubble();
    void fallBubble2();

private:
    void playHitLater();
    void destroyBodyUnlessLightning();
    void removeCallback();
    void playSkillRemoval(const std::string& movement);
    void fall(float density, float friction);

    Bubble& bubble_;
};

}  // namespace game
