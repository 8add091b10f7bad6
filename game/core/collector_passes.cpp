// The bottom collector's passes of the frame: bubbles caught by a jar, falling bubbles wedged
// at rest outside every jar, a bubble bouncing off a furball, and the sounds of the jars' rims
// and the walls.

#include "game/core/collector_passes.h"

#include <typeinfo>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "game/core/bubble.h"
#include "game/core/collector.h"
#include "game/core/game_hud.h"
#include "game/core/map_layer.h"
#include "game/core/physics_world.h"
#include "game/core/remove_logic.h"
#include "game/core/world_tags.h"

namespace game {

CollectorPasses::CollectorPasses(RemoveLogic& rules) : rules_(rules) {}

// Here fixture A belongs to the jar and fixture B to the bubble. Each path returns false so that
// consume goes on to the next contact, and several bubbles can be caught in one frame.
void CollectorPasses::disposeGatherBall() {
    RemoveLogic::consume(rules_.contactListener_->gatherList, [this](const Contact& contact) {
        engine::Node* node = nodeOf(contact.fixtureB->GetBody());
        if (RemoveLogic::tagOf(node) != kTagBubbleArmature) return false;
        Bubble* bubble = dynamic_cast<Bubble*>(node->parent());
        if (!bubble) return false;
        // The jar's tag is read before the bubble is removed, because destroying its body makes
        // the listener forget the fixtures of recorded contacts.
        const int jar = RemoveLogic::tagOf(nodeOf(contact.fixtureA->GetBody()));
        // Keeps the bubble alive while it leaves the grid's list and its parent, either of which
        // could drop the last reference.
        const engine::RefPtr<Bubble> hold(bubble);
        rules_.map_->grid().eraseFromList(bubble);
        bubble->removeBubble2();
        if (Collector* bottom = rules_.map_->collector()) bottom->playTubeBall(jar);
        return false;
    });
}

bool CollectorPasses::anyFallingBubbleAtRest() const {
    for (const b2Body* body = rules_.world_->GetBodyList(); body; body = body->GetNext()) {
        // The awake test comes first because it is cheap and rules out moving bodies before any
        // cast.
        if (body->IsAwake()) continue;
        const engine::Node* node = nodeOf(body);
        if (!node || node->tag() != kTagBubbleArmature) continue;
        const Bubble* bubble = dynamic_cast<const Bubble*>(node->parent());
        if (bubble && bubble->getIsfall()) return true;
    }
    return false;
}

void CollectorPasses::disposeStuckFallingBalls() {
    if (!anyFallingBubbleAtRest()) return;
    // Bubbles are gathered first and removed afterwards, since removeFromParent changes the very
    // child list being walked. The references keep them alive in between.
    std::vector<engine::RefPtr<Bubble>> stuck;
    // Bubbles cut off from the grid fall in the bubble layer, the bonus throws on the map layer;
    // they go in the order of the layers' children.
    for (engine::Node* parent :
         {rules_.map_->bubbleLayer(), static_cast<engine::Node*>(rules_.map_)}) {
        for (engine::Node* child : parent->children()) {
            // An exact type match, so a class derived from Bubble is passed over; it also makes
            // the static_cast below valid.
            if (typeid(*child) != typeid(Bubble)) continue;
            Bubble* bubble = static_cast<Bubble*>(child);
            if (!bubble->getIsfall()) continue;
            b2Body* body = bubble->GetBody();
            if (body && !body->IsAwake()) stuck.emplace_back(bubble);
        }
    }
    for (const engine::RefPtr<Bubble>& bubble : stuck) {
        engine::Log::write("rules: a falling bubble came to rest outside the jars; removed");
        rules_.map_->grid().eraseFromList(bubble.get());
        bubble->removeBody();
        bubble->removeFromParent();
    }
}

// The world may report the pair in either order, so the sides are swapped until the furball is
// `b`. A pair that is not a bubble and a furball scores nothing, but still counts as the first
// contact.
void CollectorPasses::disposeMaoQiuBall() {
    RemoveLogic::consume(rules_.contactListener_->furballList, [](const Contact& contact) {
        engine::Node* a = nodeOf(contact.fixtureA->GetBody());
        engine::Node* b = nodeOf(contact.fixtureB->GetBody());
        if (RemoveLogic::tagOf(a) == kTagFurball) std::swap(a, b);
        Furball* furball = Furball::ofNode(b);
        Bubble* bubble = RemoveLogic::tagOf(a) == kTagBubbleArmature
                             ? dynamic_cast<Bubble*>(a->parent())
                             : nullptr;
        if (bubble && furball) furball->addScore(bubble);
        return true;  // the first contact only
    });
}

// One sound per list and frame, however many contacts it holds. The lists are emptied even without
// a HUD, so old contacts do not sound later.
void CollectorPasses::disposeMusic() {
    GameHud* hud = rules_.map_->hud();
    if (!rules_.contactListener_->collectorList.empty() && hud) hud->musicCollodeBucket();
    rules_.contactListener_->collectorList.clear();
    if (!rules_.contactListener_->wallList.empty() && hud) hud->musicBubbleHitWall();
    rules_.contactListener_->wallList.clear();
}

}  // namespace game
