#pragma once
// Sorts the contacts of the world's step into lists, one per kind of event, for the rules to
// work through right after the step. Inside the step it only decides what must be decided there:
// a flying bubble's first touch and the cell it will be fixed in, shots passing through air
// bubbles, falling bubbles passing through each other, a shot stopping at a black hole, and
// hiding a flying bubble once it touches. It never creates or destroys anything in the world.
//
// A "flying" bubble is any bubble out of the grid (row -1): the fired one, but also one waiting
// in the launcher.
//
// At a flying bubble's first touch (the general rule) the contact is disabled for that step
// whichever of the two fixtures the bubble is, so the shot never shoves the bubble it lands next
// to, whatever order the world gives the pair.
//
// Recorded contacts hold fixtures. When a body goes, the map layer's destruction listener calls
// `forgetFixture`, so no list ever keeps a fixture that no longer exists.

#include <box2d/box2d.h>

#include <vector>

namespace engine {
class Node;
}

namespace game {

class Bubble;
class GameshooterScene;
class MapLayer;

struct Contact {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    bool operator==(const Contact& o) const {
        return fixtureA == o.fixtureA && fixtureB == o.fixtureB;
    }
};

class ContactListener : public b2ContactListener {
public:
    using List = std::vector<Contact>;

    ContactListener() = default;
    ContactListener(const ContactListener&) = delete;
    ContactListener& operator=(const ContactListener&) = delete;
    ~ContactListener() override = default;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    // The decisions for a pair of fixtures in the contact's order; true when the contact must be
    // disabled for the current step. The world's callbacks apply them.
    bool beginPair(b2Fixture* a, b2Fixture* b);
    bool preSolvePair(b2Fixture* a, b2Fixture* b);
    void postSolvePair(b2Fixture* a, b2Fixture* b);
    void endPair(b2Fixture* a, b2Fixture* b);

    // Drops every recorded contact that involves the fixture.
    void forgetFixture(const b2Fixture* fixture);

    void SetGameScene(GameshooterScene* scene) { gameScene_ = scene; }
    void SetMapLayer(MapLayer* map) { mapLayer_ = map; }

    List contactList;
    List gatherList;
    List airList;
    List blackHoleList;
    List gemList;
    List lightningList;
    List fireballList;
    List bombList;
    List rainbowList;
    List furballList;
    List wallList;
    List collectorList;

private:
    // One side of a contact: the node its body carries (or, for the bounds body, the wall
    // marker its fixture carries) and, for a bubble's armature, the bubble.
    struct Side {
        engine::Node* node = nullptr;
        Bubble* bubble = nullptr;
        bool flying() const;
        int tag() const;
    };
    static Side sideOf(b2Fixture* fixture);
    // Rules 6 to 9 for the flying side `a`; true when one of them took the contact.
    bool shotRules(const Side& a, const Side& b, const Contact& contact);
    // The general rule's first touch of a flying bubble; true when it was its first.
    bool firstTouch(const Side& side);
    // The target cell: the empty cell nearest to the flying bubble's node.
    void aimAt(const Side& flying);
    List* allLists[12] = {&contactList, &gatherList,    &airList,      &blackHoleList,
                          &gemList,     &lightningList, &fireballList, &bombList,
                          &rainbowList, &furballList,   &wallList,     &collectorList};

    GameshooterScene* gameScene_ = nullptr;
    MapLayer* mapLayer_ = nullptr;
};

}  // namespace game
