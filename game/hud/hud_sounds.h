#pragma once
// The sound effects that bubbles, rules, the collector and the launcher play through the HUD,
// one effect each, and the star's. The HUD layer hands its `FieldSounds` calls on to them.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "game/core/field_sounds.h"

namespace game {

class HudSounds final : public FieldSounds {
public:
    void musicSwitchBubble() override;
    void musicBubbleRemove() override;
    void musicLightBubbleSpark() override;
    void musicRockRemove() override;
    void musicBlackHoleBlast() override;
    // Also the analytics event of the skill.
    void musicBombExplode() override;
    void musicFlameBubble() override;
    void musicGemBreak() override;
    void musicBubbleDownToBucket() override;
    void musicCollideMao(MaoQiu* furball) override;
    void musicShotNotRemove() override;
    void musicBubbleHitWall() override;
    void musicCollodeBucket() override;
    void musicComplete() override;
    void musicFireEndBubbleSpark() override;
    void musicShotLaveBubble() override;
    // An earned star starts its flight.
    void musicStarBegin();
    // Silent by design.
    void musicMaoRemove() override {}
    void musicBubbleDropInBlackHole() override {}
};

}  // namespace game
