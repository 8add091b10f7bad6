// The end of a level: the completion sequence once the goal is reached, with the shots left
// thrown into the jars as a bonus, and the wait for the board to rest after the last shot.

#include "game/core/level_ending.h"

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/core/bubble.h"
#include "game/core/game_hud.h"
#include "game/core/map_layer.h"
#include "game/core/physics_world.h"
#include "game/core/remove_logic.h"
#include "game/core/world_tags.h"
#include "game/state/global_data.h"

namespace game {

namespace {

constexpr float kCompletionGravity = -20;
constexpr int kZCompletionEffect = 6000;
constexpr int kZThrownBubble = 5000;
constexpr float kThrowSideways = 30;
constexpr float kThrowUp = 80;
constexpr float kDesignWidth = 720;
constexpr const char* kCheckUpdate = "checkUpdate";
constexpr const char* kThrowUpdate = "checkThrowBubbleUpdate";
constexpr const char* kGameOverUpdate = "checkGameOverUpdate";

Bubble* bubbleOf(const b2Body* body) {
    engine::Node* node = nodeOf(body);
    if (!node || node->tag() != kTagBubbleArmature) return nullptr;
    return dynamic_cast<Bubble*>(node->parent());
}

}  // namespace

LevelEnding::LevelEnding(RemoveLogic& rules) : rules_(rules) {}

void LevelEnding::completiong() {
    if (completed_) return;
    // The wait for rest after the last shot would give the verdict before the completion has
    // thrown its shots and dropped the board, leaving their points out of the result.
    completionBegun_ = true;
    rules_.unschedule(kGameOverUpdate);
    rules_.world_->SetGravity(b2Vec2(0, kCompletionGravity));
    // A shot still in flight goes first; the sequence looks again a little later.
    bool removedAny = false;
    for (b2Body* body = rules_.world_->GetBodyList(); body; body = body->GetNext()) {
        Bubble* bubble = bubbleOf(body);
        if (bubble && bubble->getIsMoving()) {
            rules_.removeBubble(bubble);
            removedAny = true;
        }
    }
    if (removedAny) {
        rules_.runAction(
            engine::Sequence::create({engine::DelayTime::create(RemoveLogic::kCompletionRetry),
                                      engine::CallFunc::create([this]() { completiong(); })}));
        return;
    }

    GameHud* hud = rules_.map_->hud();
    if (hud) hud->musicComplete();
    rules_.map_->setIsCompleted(true);
    completed_ = true;
    for (int col = 0; col < columnsInRow(0); ++col)
        rules_.removeBubble(rules_.map_->grid().bubbleAt(0, col));
    RemoveLogic::playEffect("shandianEnd", "shandianEnd_Add", rules_.map_,
                            rules_.map_->getPosByRowAndCol(0, 5), kZCompletionEffect);
    clerReadyBubble();
    if (hud) hud->musicFireEndBubbleSpark();
    // Row 0 is gone: everything left falls or bursts in place.
    rules_.fallCheck();
    rules_.schedule(
        kCheckUpdate, [this](float dt) { checkUpdate(dt); }, RemoveLogic::kThrowInterval);
}

void LevelEnding::clerReadyBubble() {
    rules_.map_->setShootingBubble(nullptr);
    if (Bubble* ready = rules_.map_->getReadyBubble()) ready->removeBubble();
    if (Bubble* next = rules_.map_->getNextBubble()) next->removeBubble();
}

void LevelEnding::checkUpdate(float) {
    rules_.unschedule(kCheckUpdate);
    throwBubble();
}

void LevelEnding::throwBubble() {
    rules_.schedule(
        kThrowUpdate, [this](float dt) { checkThrowBubbleUpdate(dt); },
        RemoveLogic::kThrowInterval);
    engine::Armature* glow = engine::Armature::create("glowEnd");
    if (!glow) return;
    glow->setPosition(rules_.map_->getReadyPos(ReadySlot::Firing));
    glow->setScale(GlobalData::sharedGlobalData()->screenWidth / kDesignWidth);
    rules_.addChild(glow, 0, RemoveLogic::kTagGlowEnd);
    glow->play("glowEnd_run");
}

void LevelEnding::checkThrowBubbleUpdate(float) {
    GameHud* hud = rules_.map_->hud();
    if (hud && hud->getLaveBubbleNum() > 0) {
        hud->reduceBubble(1);
        if (Bubble* bubble = Bubble::createReadyBubble(rules_.map_)) {
            // A grid-sized body out of the grid, thrown up from the launcher to fall into a jar.
            bubble->initBody(rules_.world_, rules_.map_->readyAnchorBody(), kNotInGrid, true,
                             ReadySlot::Firing);
            if (engine::Armature* armature = bubble->armature()) {
                armature->setPosition(rules_.map_->getReadyPos(ReadySlot::Firing));
            }
            rules_.map_->addChild(bubble, kZThrownBubble);
            bubble->removeJoint();
            bubble->fallBubble2();
            bubble->setIsMoving(true);
            bubble->setIsReadyShow(true);
            if (b2Body* body = bubble->GetBody()) {
                engine::Random& random = engine::Random::shared();
                const float r1 = static_cast<float>(random.nextUnit());
                const float r2 = static_cast<float>(random.nextUnit());
                const b2Vec2 centre = body->GetWorldCenter();
                body->ApplyLinearImpulse(b2Vec2(-kThrowSideways * r1, 0), centre, true);
                body->ApplyLinearImpulse(b2Vec2(kThrowSideways * r2, 0), centre, true);
                body->ApplyLinearImpulse(b2Vec2(0, kThrowUp), centre, true);
            }
        }
        hud->musicShotLaveBubble();
        return;
    }
    rules_.removeChildByTag(RemoveLogic::kTagGlowEnd);
    if (anyBubbleBusy(true)) return;
    engine::Log::debug("GameOverUpdate 22 ....");
    rules_.unschedule(kThrowUpdate);
    if (hud) hud->gameOver();
}

bool LevelEnding::anyBubbleBusy(bool showAll) const {
    bool busy = false;
    for (b2Body* body = rules_.world_->GetBodyList(); body; body = body->GetNext()) {
        Bubble* bubble = bubbleOf(body);
        if (!bubble) continue;
        if (showAll && bubble->armature()) bubble->armature()->setVisible(true);
        // A bubble of a cleared group waits its turn in the burst's stagger: still to be scored.
        busy = busy || bubble->getIsMoving() || bubble->getIsRemoving() ||
               bubble->getIsWaitRemove() || bubble->getIsShanDianRemoving();
    }
    return busy;
}

void LevelEnding::checkGameOver() {
    if (completionBegun_) return;  // the completion ends the level
    rules_.schedule(
        kGameOverUpdate, [this](float dt) { checkGameOverUpdate(dt); }, RemoveLogic::kRestPoll);
}

void LevelEnding::checkGameOverUpdate(float) {
    if (anyBubbleBusy(false) || rules_.map_->bubbleLayer()->childByTag(kTagRemovingBubble)) return;
    rules_.unschedule(kGameOverUpdate);
    rules_.update(0);
    engine::Log::debug("GameOverUpdate11 ...");
    if (GameHud* hud = rules_.map_->hud()) hud->gameOver();
}

}  // namespace game
