#pragma once
// The sounds of the play field: what the launcher, the rules and the bottom collector ask to be
// heard. The HUD layer of a running level implements them (`GameHud` is one).

namespace game {

class MaoQiu;

class FieldSounds {
public:
    // Launcher.
    virtual void musicSwitchBubble() = 0;

    // Bubbles leaving the game.
    virtual void musicBubbleRemove() = 0;
    virtual void musicLightBubbleSpark() = 0;
    virtual void musicRockRemove() = 0;
    virtual void musicBlackHoleBlast() = 0;
    virtual void musicBombExplode() = 0;
    virtual void musicFlameBubble() = 0;
    virtual void musicGemBreak() = 0;

    // The bottom collector.
    virtual void musicBubbleDownToBucket() = 0;
    virtual void musicMaoRemove() = 0;
    virtual void musicCollideMao(MaoQiu* furball) = 0;

    // Shots settling.
    virtual void musicShotNotRemove() = 0;
    virtual void musicBubbleDropInBlackHole() = 0;
    virtual void musicBubbleHitWall() = 0;
    virtual void musicCollodeBucket() = 0;

    // The end of a level.
    virtual void musicComplete() = 0;
    virtual void musicFireEndBubbleSpark() = 0;
    virtual void musicShotLaveBubble() = 0;

protected:
    ~FieldSounds() = default;
};

}  // namespace game
