/*
 * Sorts Box2D contacts into lists of fixture pairs by what touched, and decides which contacts the
 * solver must ignore. Each callback passes its two fixtures to a pair method, which resolves them
 * to sides, a node and perhaps its bubble; a true result from the begin or pre-solve method
 * disables the contact. Box2D locks the world during these callbacks, so bodies and joints can't
 * be created or destroyed here: the code records pairs, sets flags, hides armatures, stops a shot
 * and sets the map layer's target cell. The lists hold bare fixture pointers, so a fixture must be
 * forgotten before it is destroyed.
 */
#include "game/core/contact_listener.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "game/core/physics_world.h"
#include "game/core/world_tags.h"

namespace game {

namespace {

bool isBetween(int tag, int first, int last) {
    return tag >= first && tag <= last;
}

}  // namespace

// The node found through the body is a bubble's armature, so the bubble itself is that node's
// parent. Either field may stay null, but a bubble implies a node.
ContactListener::Side ContactListener::sideOf(b2Fixture* fixture) {
    Side side;
    side.node = nodeOf(fixture->GetBody());
    if (!side.node) side.node = nodeOf(fixture);  // the bounds body: its wall markers
    if (side.node && side.node->tag() == kTagBubbleArmature) {
        side.bubble = dynamic_cast<Bubble*>(side.node->parent());
    }
    return side;
}

bool ContactListener::Side::flying() const {
    return bubble && !bubble->inGrid();
}

// Needs a node: the pair methods that read tags return early when either side has none.
int ContactListener::Side::tag() const {
    return node->tag();
}

// Box2D enables a contact again at its next update, so disabling it here lasts one step; after
// that the pre-solve result decides.
void ContactListener::BeginContact(b2Contact* contact) {
    if (beginPair(contact->GetFixtureA(), contact->GetFixtureB())) contact->SetEnabled(false);
}

void ContactListener::EndContact(b2Contact* contact) {
    endPair(contact->GetFixtureA(), contact->GetFixtureB());
}

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (preSolvePair(contact->GetFixtureA(), contact->GetFixtureB())) contact->SetEnabled(false);
}

void ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    postSolvePair(contact->GetFixtureA(), contact->GetFixtureB());
}

// The armature, not the bubble node, holds the on-screen position. The casts cut the fraction
// toward zero, so 103.8 is looked up as 103.
void ContactListener::aimAt(const Side& flying) {
    if (!mapLayer_) return;
    const engine::Vec2 at = flying.node->position();
    mapLayer_->setTargetCell(
        mapLayer_->GetRowColByPos(static_cast<int>(at.x), static_cast<int>(at.y)));
}

// True means the pair is dealt with and must not reach the general contact list. A fireball claims
// even a pair without a second bubble, though nothing is recorded for it.
bool ContactListener::shotRules(const Side& a, const Side& b, const Contact& contact) {
    Bubble* shot = a.bubble;
    // Fireball: it passes through, the rules burn what it touched.
    if (shot->getIsHuoQiu()) {
        if (b.bubble) fireballList.push_back(contact);
        return true;
    }
    if (!b.bubble) return false;
    if (shot->getIsZhaDan()) {
        aimAt(a);
        bombList.push_back(contact);
        return true;
    }
    if (shot->getIsCaiQiu()) {
        aimAt(a);
        rainbowList.push_back(contact);
        // Later pairs of this bubble then stop at the skip test in beginPair, so one rainbow shot
        // isn't listed against several neighbours. Walls, furballs, rims and jars are tested
        // before that and are still recorded.
        shot->setIsSkip(true);
        return true;
    }
    switch (b.bubble->data().kind) {
        case BubbleKind::Air:
            airList.push_back(contact);
            return true;
        case BubbleKind::BlackHole:
            aimAt(a);
            blackHoleList.push_back(contact);
            return true;
        case BubbleKind::Gem:
            aimAt(a);
            gemList.push_back(contact);
            return true;
        case BubbleKind::Lightning:
            lightningList.push_back(contact);
            return true;
        default:
            return false;
    }
}

// The collision flag is a latch: a shot gets its target cell from its first ordinary touch, and
// later ones can't move it.
bool ContactListener::firstTouch(const Side& side) {
    if (!side.flying() || side.bubble->getIsCollision()) return false;
    Bubble* shot = side.bubble;
    shot->setIsShootBubble(false);
    shot->setIsCollision(true);
    side.node->setVisible(false);
    shot->setIsReadyShow(false);
    aimAt(side);
    return true;
}

bool ContactListener::beginPair(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Side a = sideOf(fixtureA);
    const Side b = sideOf(fixtureB);
    if (!a.node || !b.node) return false;
    const Contact contact{fixtureA, fixtureB};

    // Furballs, walls and the collector's rims: recorded when the other side is a bubble.
    struct Routed {
        int first, last;
        List& list;
    };
    const Routed routed[] = {{kTagFurball, kTagFurball, furballList},
                             {kTagWall, kTagWall, wallList},
                             {kTagCollectorFirst, kTagCollectorLast, collectorList}};
    // These pairs return before the shot rules, so a bounce off a wall or furball neither uses up
    // the first touch nor sets a target cell.
    for (const Routed& route : routed) {
        if (isBetween(a.tag(), route.first, route.last)) {
            if (b.bubble) route.list.push_back(contact);
            return false;
        }
        if (isBetween(b.tag(), route.first, route.last)) {
            if (a.bubble) route.list.push_back(contact);
            return false;
        }
    }
    if (isBetween(a.tag(), kTagJarFirst, kTagJarLast) && b.bubble && b.bubble->getIsfall()) {
        gatherList.push_back(contact);
    }
    // A rainbow bubble that already struck ignores the rest.
    if ((a.bubble && a.bubble->getIsSkip()) || (b.bubble && b.bubble->getIsSkip())) return false;

    // Fireball, bomb, rainbow, then the specials, each tried with the shot as A, then as B.
    auto fireball = [](const Side& shot, const Side&) { return shot.bubble->getIsHuoQiu(); };
    auto bomb = [](const Side& shot, const Side& other) {
        return shot.bubble->getIsZhaDan() && other.bubble;
    };
    auto rainbow = [](const Side& shot, const Side& other) {
        return shot.bubble->getIsCaiQiu() && other.bubble;
    };
    auto special = [](const Side&, const Side& other) { return other.bubble != nullptr; };
    // The rule is the outer loop, so its rank beats the side: with a bomb as A and a fireball as
    // B, both flying, the first pass skips A, matches B and files the pair under fireballs. The
    // plus signs turn the lambdas into plain function pointers, giving the list one type.
    for (bool (*applies)(const Side&, const Side&) : {+fireball, +bomb, +rainbow, +special}) {
        if (a.flying() && applies(a, b) && shotRules(a, b, contact)) return false;
        if (b.flying() && applies(b, a) && shotRules(b, a, contact)) return false;
    }

    contactList.push_back(contact);
    return firstTouch(a) || firstTouch(b);
}

bool ContactListener::preSolvePair(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Side a = sideOf(fixtureA);
    const Side b = sideOf(fixtureB);
    if (!a.node || !b.node) return false;
    bool disable = false;
    auto isKind = [](const Side& side, BubbleKind kind) {
        return side.bubble && side.bubble->data().kind == kind;
    };
    // A shot passes through an air bubble.
    if ((a.flying() && isKind(b, BubbleKind::Air)) || (b.flying() && isKind(a, BubbleKind::Air))) {
        disable = true;
    }
    // Falling bubbles pass through each other.
    if (a.bubble && b.bubble && a.bubble->getIsfall() && b.bubble->getIsfall()) disable = true;
    // A shot stops dead at a black hole.
    auto stopAtBlackHole = [&isKind](const Side& shot, const Side& other) {
        if (!shot.flying() || !isKind(other, BubbleKind::BlackHole)) return;
        b2Body* body = shot.bubble->GetBody();
        // Setting a velocity is allowed while the world is locked. The contact itself stays
        // enabled by this rule.
        if (body && body->GetType() != b2_staticBody) body->SetLinearVelocity(b2Vec2(0, 0));
    };
    stopAtBlackHole(a, b);
    stopAtBlackHole(b, a);
    // There is no latch here, unlike in firstTouch, so shots whose pair went to a special list are
    // hidden too.
    if (a.flying()) a.node->setVisible(false);
    if (b.flying()) b.node->setVisible(false);
    return disable;
}

// No null check is needed, since a flying side has a bubble and therefore a node.
void ContactListener::postSolvePair(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Side a = sideOf(fixtureA);
    const Side b = sideOf(fixtureB);
    if (a.flying()) a.node->setVisible(false);
    if (b.flying()) b.node->setVisible(false);
}

void ContactListener::endPair(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // Only the general list tracks touches that are still going on; entries in the other lists
    // outlast the end of the contact.
    auto it = std::find(contactList.begin(), contactList.end(), Contact{fixtureA, fixtureB});
    if (it != contactList.end()) contactList.erase(it);
}

// Ending a contact clears only the general list, so this covers the rest. A new list must be added
// to allLists, or it would keep dangling pointers.
void ContactListener::forgetFixture(const b2Fixture* fixture) {
    for (List* list : allLists) {
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [fixture](const Contact& c) {
                                       return c.fixtureA == fixture || c.fixtureB == fixture;
                                   }),
                    list->end());
    }
}

}  // namespace game
