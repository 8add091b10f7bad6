#pragma once
// The special bubbles' passes of the rules' frame, a part of the rules: the contacts of a shot
// with an air bubble, a gem, a lightning or a black hole, and of a fireball, bomb or rainbow
// shot, in the order the rules run them; and the rocks, clouds, gems and lightnings that react
// when a neighbour goes or settles. Each pass empties its contact list.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <vector>

#include "game/core/contact_listener.h"
#include "game/core/grid.h"

namespace game {

class Bubble;
class RemoveLogic;

class BubbleKindPasses {
public:
    explicit BubbleKindPasses(RemoveLogic& rules);
    BubbleKindPasses(const BubbleKindPasses&) = delete;
    BubbleKindPasses& operator=(const BubbleKindPasses&) = delete;

    void disposeKongqiBall();
    void disposeGemBall();
    void disposeShanDianBall();
    bool disposeHeiDongBall();  // true when it handled a contact: no fixation this frame
    void disposeHuoQiuBall();
    void disposeZhaDanBall();
    void disposeCaiQiuBall();

    // A lightning's row goes; false (and nothing done) for any other bubble.
    bool checkLightningBall(Bubble* bubble);
    // Rocks and clouds beside an ordinary bubble that goes.
    void checkRoundBall(Bubble* bubble);
    // Gems next to a settled bubble, and clouds around a bubble.
    void checkGroundGem(Bubble* bubble);
    void disposeGemBall(Bubble* gem, Bubble* bubble);
    void checkRoundYunDuo(Bubble* bubble);

private:
    // Both bubbles of a contact, the fired one (out of the grid) first, when one is fired and
    // the other answers `wanted`.
    static bool firedAndOther(const Contact& contact, bool (*wanted)(const Bubble*), Bubble*& fired,
                              Bubble*& other);
    // The skill shot of a contact: the bubble out of the grid, fixture B's when both are.
    static void skillAndOther(const Contact& contact, Bubble*& skill, Bubble*& other);

    RemoveLogic& rules_;
};

}  // namespace game
