// A bubble's way out of the game: the staggered removal with its score, sounds and movement, the
// removal at once, the skill shots' bursts and the falls.

#include "game/core/bubble_removal.h"

#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "game/core/bubble.h"
#include "game/core/bubble_down.h"
#include "game/core/game_hud.h"
#include "game/core/map_layer.h"
#include "game/core/movement_end.h"
#include "game/core/physics_world.h"
#include "game/core/shot_points.h"
#include "game/core/shot_rules.h"
#include "game/core/world_tags.h"
#include "game/platform/sound_control.h"

namespace game {

namespace {

using engine::Armature;

// Seconds between neighbouring turns in a staggered removal: index 0 goes with no delay, index 3
// after 0.21.
constexpr float kRemoveStagger = 0.07f;
constexpr float kHitLaterDelay = 0.2f;

}  // namespace

BubbleRemoval::BubbleRemoval(Bubble& bubble) : bubble_(bubble) {}

void BubbleRemoval::removeBubble() {
    // A bubble already waiting for its turn is left alone, so a second request neither reports it
    // to the HUD again nor queues a second callback.
    if (bubble_.getIsWaitRemove()) return;
    MapLayer* map = bubble_.mapLayer();
    GameHud* hud = map->hud();
    if (hud) hud->sureRemoveBubble(&bubble_);
    bubble_.placeArmatureAtCell();
    if (LevelData::getInstance()->goalType == GoalKind::BottomObjects &&
        map->grid().downAt(bubble_.getRowIndex(), bubble_.getColumnIndex())) {
        // The hit comes 0.2 seconds later, and playHitLater looks the cell up again then instead
        // of keeping this pointer, so an object gone in the meantime is simply not hit.
        bubble_.scheduleOnce(
            "playHitLater", [this](float) { playHitLater(); }, kHitLaterDelay);
    }
    bubble_.setIsWaitRemove(true);
    bubble_.runAction(engine::Sequence::create(
        {engine::DelayTime::create(bubble_.getIRemoveIndex() * kRemoveStagger),
         engine::CallFunc::create([this]() { removeBubbleCallback(); })}));
}

void BubbleRemoval::playHitLater() {
    MapLayer* map = bubble_.mapLayer();
    if (BubbleDown* down = map->grid().downAt(bubble_.getRowIndex(), bubble_.getColumnIndex())) {
        down->playHit();
    }
}

// Raises the removing flag for every kind, but leaves a lightning its body. On the staggered path
// that body stays until removeCallback destroys it at the movement's end.
void BubbleRemoval::destroyBodyUnlessLightning() {
    bubble_.setIsRemoving(true);
    if (bubble_.data().kind == BubbleKind::Lightning) {
        bubble_.setIsShanDianRemoving(true);  // it fires from its body during the removal
    } else {
        bubble_.removeBody();
    }
}

// The bubble's turn has come: neighbours react first, then score and sounds, then the body goes,
// and last the removal movement starts, whose end calls removeCallback. The IsRemoveBack flag lets
// this run once per bubble.
void BubbleRemoval::removeBubbleCallback() {
    if (bubble_.getIsRemoveBack()) return;
    // Keeps the bubble alive through the rules' and the HUD's reactions.
    engine::RefPtr<Bubble> self(&bubble_);
    MapLayer* map = bubble_.mapLayer();
    const BUBBLE_DATA& data = bubble_.data();
    GameHud* hud = map->hud();
    ShotRules* rules = map->rules();
    bubble_.placeArmatureAtCell();
    // Raised before the neighbours react, so a reaction that leads back to this bubble returns at
    // the top instead of scoring it twice.
    bubble_.setIsRemoveBack(true);
    if (rules) rules->checkRoundBall(&bubble_);

    if (bubble_.armature() && hud) {
        // The armature's position is shifted by the map's vertical offset, so the points appear
        // where the bubble is seen after scrolling.
        const engine::Vec2 at = bubble_.armature()->position() + engine::Vec2(0, map->offsetY());
        switch (data.kind) {
            case BubbleKind::Ordinary:
            case BubbleKind::Air:
                hud->addScore(data.kind == BubbleKind::Ordinary ? points::kOrdinaryBubble
                                                                : points::kAirBubble,
                              at, &bubble_);
                hud->musicBubbleRemove();
                break;
            case BubbleKind::Lightning:
                hud->musicLightBubbleSpark();
                break;
            case BubbleKind::Rock:
                hud->musicRockRemove();
                break;
            case BubbleKind::BlackHole:
                hud->addScore(points::kBlackHole, at, &bubble_);
                hud->musicBlackHoleBlast();
                break;
            default:
                break;
        }
    }
    if (hud && bubble_.getIsZhaDan()) hud->musicBombExplode();
    if (hud && bubble_.getIsHuoQiu()) hud->musicFlameBubble();
    // Puts the body back on its cell's centre, unrotated. This matters most for a lightning, whose
    // body outlives the next step; a bubble out of the grid has no cell to return to.
    if (bubble_.GetBody() && bubble_.inGrid()) {
        bubble_.GetBody()->SetTransform(
            toMetres(map->getPosByRowAndCol(bubble_.getRowIndex(), bubble_.getColumnIndex())), 0);
    }
    bubble_.setIsWaitRemove(false);
    destroyBodyUnlessLightning();
    // Without an armature no movement can end and call removeCallback, so the bubble leaves its
    // parent here.
    if (!bubble_.armature()) {
        bubble_.removeFromParent();
        return;
    }
    // The row has to go before the fall check, which then finds what lost its hold through the
    // gap.
    if (data.kind == BubbleKind::Lightning && rules) {
        rules->checkLightningBall(&bubble_);
        rules->FallBubble(rules->checkFallBubble());
    }
    // A bubble of mode "1" made of several pieces plays the removal on piece 0 only; its other
    // pieces start no movement here.
    if (data.bodyMode == "0" || (data.bodyMode == "1" && data.piece == 0)) {
        bubble_.armature()->play(bubble_.armatureName() + "_Remove");
        bubble_.placeArmatureAtCell();
    }
    if (bubble_.getIsFunction() && bubble_.overlay()) bubble_.overlay()->play("yunduo_Remove");
    if (data.armName == "cat") SoundControl::sharedSoundControl()->playEffect("catsave", false);
    if (data.kind == BubbleKind::Gem && hud) hud->musicGemBreak();
    bubble_.armature()->setFrameEventHandler([this](Armature*, const std::string&, int) {
        if (GameHud* h = bubble_.mapLayer()->hud()) h->showRemoveBubble(&bubble_);
    });
    // The handlers capture this object, which is part of the bubble, so removeCallback clears both
    // before the node leaves its parent.
    onMovementEnd(bubble_.armature(), [this](Armature*) { removeCallback(); });
    bubble_.setTag(kTagRemovingBubble);
    bubble_.noteChange();  // the tag says as much as a flag
}

// End of both the staggered removal and the skill bursts. A burst has already removed its body in
// playSkillRemoval, while a lightning's goes only now.
void BubbleRemoval::removeCallback() {
    if (bubble_.data().kind == BubbleKind::Lightning) bubble_.removeBody();
    if (bubble_.armature()) {
        bubble_.armature()->setMovementHandler(nullptr);
        bubble_.armature()->setFrameEventHandler(nullptr);
    }
    bubble_.removeFromParent();
}

// Removal at once, with no score, movement or neighbour reaction. The jar pass uses it after
// taking the bubble off the grid's list, and the jar itself gives the points.
void BubbleRemoval::removeBubble2() {
    destroyBodyUnlessLightning();
    bubble_.removeFromParent();
}

// Shared by the three skill bursts. The body goes first, so the shot touches nothing more while
// its movement plays; the node stays until the movement ends, or leaves at once when there is no
// armature.
void BubbleRemoval::playSkillRemoval(const std::string& movement) {
    bubble_.removeBody();
    if (GameHud* hud = bubble_.mapLayer()->hud()) hud->showRemoveBubble(&bubble_);
    if (!bubble_.armature()) {
        bubble_.removeFromParent();
        return;
    }
    bubble_.armature()->play(movement);
    onMovementEnd(bubble_.armature(), [this](Armature*) { removeCallback(); });
}

void BubbleRemoval::removeHuoQiu() {
    bubble_.setIsRemoving(true);
    playSkillRemoval("fireball_Remove");
    if (GameHud* hud = bubble_.mapLayer()->hud()) hud->musicFlameBubble();
}

void BubbleRemoval::removeZhaDan() {
    bubble_.setIsRemoving(true);
    playSkillRemoval("zhadan_Remove");
    if (GameHud* hud = bubble_.mapLayer()->hud()) hud->musicBombExplode();
}

void BubbleRemoval::removeCaiQiu() {
    bubble_.setIsRemove(true);
    playSkillRemoval("caiqiu_Remove");
}

// Common start of both falls. The joint has to go before the body is let loose, or it would still
// hold the bubble in place. The IsFall flag is also what the stuck-ball pass looks for once the
// body sleeps.
void BubbleRemoval::fall(float density, float friction) {
    bubble_.setIsfall(true);
    bubble_.setIsRemoving(true);
    bubble_.removeJoint();
    bubble_.removeYunduo();
    bubble_.body_.fall(density, friction);
}

// Lighter than fallBubble2 (density 100 against 1000), and given a random push so that bubbles cut
// off together spread out.
void BubbleRemoval::fallBubble() {
    fall(100, 10.8f);
    bubble_.body_.pushOff(engine::Random::shared());
}

void BubbleRemoval::fallBubble2() {
    fall(1000, 5.8f);
}

}  // namespace game
