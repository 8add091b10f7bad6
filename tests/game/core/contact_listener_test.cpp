// The contact rules, given pairs of real fixtures from the level's world, and a real shot.

#include "tests/game/core/shooter_fixture.h"

namespace game {
namespace {

using engine::Vec2;

// Hands pairs of fixtures straight to the listener and checks what it records, whether it aims the
// shot at a cell and whether it switches the contact off. The setup plays level 1 until a bubble
// is ready, and the helpers then supply the two sides: a loose shot, a tagged static body or a
// piece of wall. The listener's lists keep their entries from one call to the next, so a test
// clears them or compares counts before and after. The pairs need not touch in the world, since
// most tests run no frame after the setup. The last scenario fires a real shot and lets the
// physics report the contacts.
class Contacts : public ShooterScenario {
protected:
    void SetUp() override {
        ShooterScenario::SetUp();
        start(1);
        ASSERT_TRUE(runUntilReady());
        listener = map->contactListener();
    }

    // A bubble out of the grid, as a shot or a waiting ready bubble is.
    Bubble* flying(const std::string& key = "red", Vec2 at = {300, 700}) {
        Bubble* bubble =
            Bubble::create(BubbleData::SharedBubbleDate()->GetBubbleDateByKey(key), map);
        bubble->initBody(map->world(), map->readyAnchorBody(), kNotInGrid, false,
                         ReadySlot::Firing);
        map->addChild(bubble, kZReadyBubble);
        // Cuts the springs to the ready anchor, which would otherwise pull the shot back to the
        // ready place.
        bubble->removeJoint();
        // The picture is placed in points and the body in metres, both by hand, because the tests
        // use the shot before a frame has run.
        bubble->armature()->setPosition(at);
        bubble->GetBody()->SetTransform(toMetres(at), 0);
        return bubble;
    }
    // A static body whose node carries the tag, as furballs and the collector's pieces do.
    b2Fixture* tagged(int tag) {
        engine::Node* node = engine::Node::create();
        node->setTag(tag);
        map->addChild(node);
        // A default body definition is static and sits at the origin. The place doesn't matter, as
        // the pairs are passed in by hand.
        b2BodyDef def;
        // The node has to be in the user data before the body is made: nodeOf reads it from there,
        // and the rules tell the sides apart by its tag.
        def.userData.pointer = userDataOf(node);
        b2Body* body = map->world()->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(1, 1);
        return body->CreateFixture(&box, 0);
    }
    static b2Fixture* fixtureOf(const Bubble* bubble) {
        return bubble->GetBody()->GetFixtureList();
    }
    // The first bounds fixture that carries a node, or null if none does. Repeated calls return
    // the same fixture, so a begin and an end can name the same pair.
    b2Fixture* wall() const {
        for (b2Fixture* f = map->boundsBody()->GetFixtureList(); f; f = f->GetNext()) {
            if (nodeOf(f)) return f;
        }
        return nullptr;
    }
    // The total over all the lists, used to show that a pair went into one list and no other. A
    // list added to the listener must be added here too, or entries in it go unnoticed.
    std::size_t recorded() const {
        std::size_t n = 0;
        for (const auto* list :
             {&listener->contactList, &listener->gatherList, &listener->airList,
              &listener->blackHoleList, &listener->gemList, &listener->lightningList,
              &listener->fireballList, &listener->bombList, &listener->rainbowList,
              &listener->furballList, &listener->wallList, &listener->collectorList}) {
            n += list->size();
        }
        return n;
    }

    ContactListener* listener = nullptr;
};

TEST_F(Contacts, FirstTouchChoosesTheNearestEmptyCellAndDisablesTheContactInEitherOrder) {
    const Bubble* target = map->grid().bubbleAt(11, 4);
    for (bool shotFirst : {true, false}) {
        SCOPED_TRACE(shotFirst ? "shot is fixture A" : "shot is fixture B");
        Bubble* shot = flying("red", {330, 580});
        shot->setIsShootBubble(true);
        // Cleared on each turn, so that the cell read below can only come from this turn's touch.
        map->setTargetCell(kNotInGrid);
        b2Fixture* a = shotFirst ? fixtureOf(shot) : fixtureOf(target);
        b2Fixture* b = shotFirst ? fixtureOf(target) : fixtureOf(shot);
        EXPECT_TRUE(listener->beginPair(a, b));
        EXPECT_TRUE(shot->getIsCollision());
        EXPECT_FALSE(shot->getIsShootBubble());
        EXPECT_FALSE(shot->getIsReadyShow());
        EXPECT_FALSE(shot->armature()->isVisible());
        EXPECT_EQ(map->getTargetCell(), map->GetRowColByPos(330, 580));
        // The cell is also written out, because the line above alone would still pass if
        // GetRowColByPos itself changed its answer.
        EXPECT_EQ(map->getTargetCell(), RowCol(12, 5));
        ASSERT_FALSE(listener->contactList.empty());
        // The record keeps the sides in the order they were given; endPair depends on that order
        // to find it again.
        EXPECT_EQ(listener->contactList.back().fixtureA, a);
        // A later touch of the same shot keeps the first target.
        shot->armature()->setPosition({100, 900});
        // The picture was moved far away first, so choosing a target again would give another cell
        // than (12, 5).
        EXPECT_FALSE(listener->beginPair(fixtureOf(shot), fixtureOf(map->grid().bubbleAt(0, 1))));
        EXPECT_EQ(map->getTargetCell(), RowCol(12, 5));
        listener->contactList.clear();
    }
}

TEST_F(Contacts, PairsAreRoutedToTheirLists) {
    // A row names both kinds, an optional skill put on the shot, the one list that must grow and
    // whether the touch aims. Lightning and the fireball, for example, record the touch but leave
    // the target cell unset.
    struct Case {
        const char* name;
        const char* shotKey;  // the flying side's catalogue kind
        const char* otherKey;
        void (Bubble::*skill)();
        ContactListener::List ContactListener::*list;
        bool aims;  // sets the target cell
    } cases[] = {
        {"air", "red", "air", nullptr, &ContactListener::airList, false},
        {"black hole", "red", "heidong", nullptr, &ContactListener::blackHoleList, true},
        {"gem", "red", "gem", nullptr, &ContactListener::gemList, true},
        {"lightning", "red", "lightning", nullptr, &ContactListener::lightningList, false},
        {"fireball", "red", "red", &Bubble::changeToHuoQiu, &ContactListener::fireballList, false},
        {"bomb", "red", "red", &Bubble::changeToZhaDan, &ContactListener::bombList, true},
        {"rainbow", "red", "red", &Bubble::changeToCaiQiu, &ContactListener::rainbowList, true},
    };
    int row = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case hangs its bubble one row further down, from row 3 to row 9, so no two cases
        // share a cell.
        Bubble* other = hang(c.otherKey, {row++, 5});
        Bubble* shot = flying(c.shotKey, {200, 800});
        // Applied before fixtureOf is called, so the pair holds the fixture the shot has after the
        // change.
        if (c.skill) (shot->*c.skill)();
        map->setTargetCell(kNotInGrid);
        const std::size_t before = recorded();
        EXPECT_FALSE(listener->beginPair(fixtureOf(other), fixtureOf(shot)));
        ASSERT_EQ((listener->*c.list).size(), 1u);
        // Exactly one more entry in total: the special kinds stay out of the general contact list.
        EXPECT_EQ(recorded(), before + 1);
        EXPECT_FALSE(shot->getIsCollision());
        EXPECT_EQ(map->getTargetCell() != kNotInGrid, c.aims);
        (listener->*c.list).clear();
    }
}

TEST_F(Contacts, WallsFurballsAndRimsRecordBubblesOnly) {
    Bubble* shot = flying();
    shot->setIsShootBubble(true);
    const struct {
        b2Fixture* other;
        ContactListener::List ContactListener::*list;
    } cases[] = {{wall(), &ContactListener::wallList},
                 {tagged(kTagFurball), &ContactListener::furballList},
                 {tagged(kTagCollectorFirst + 2), &ContactListener::collectorList}};
    for (const auto& c : cases) {
        EXPECT_FALSE(listener->beginPair(fixtureOf(shot), c.other));
        // The same pair with its sides swapped. Box2D gives no promise about which side comes
        // first, so both orders have to be recorded.
        EXPECT_FALSE(listener->beginPair(c.other, fixtureOf(shot)));
        EXPECT_EQ((listener->*c.list).size(), 2u);
        // Against something that is not a bubble: nothing.
        EXPECT_FALSE(listener->beginPair(c.other, map->ceilingBody()->GetFixtureList()));
        EXPECT_EQ((listener->*c.list).size(), 2u);
    }
    // The shot keeps flying: a wall is not a first touch.
    EXPECT_TRUE(shot->getIsShootBubble());
    EXPECT_FALSE(shot->getIsCollision());
    EXPECT_TRUE(listener->contactList.empty());
    // A side without a node (an anchor box) makes the pair count for nothing.
    EXPECT_FALSE(listener->beginPair(map->gridAnchorBody()->GetFixtureList(), fixtureOf(shot)));
    // Three kinds in two orders make 6. The pairs with the ceiling and with the anchor box have
    // added nothing.
    EXPECT_EQ(recorded(), 6u);
}

TEST_F(Contacts, RainbowRecordsOnceThenIgnoresEverything) {
    Bubble* rainbow = flying();
    rainbow->changeToCaiQiu();
    listener->beginPair(fixtureOf(rainbow), fixtureOf(map->grid().bubbleAt(0, 0)));
    // The first touch sets this flag, and from then on the listener drops pairs with this bubble,
    // whichever side it is on.
    EXPECT_TRUE(rainbow->getIsSkip());
    const std::size_t after = recorded();
    listener->beginPair(fixtureOf(rainbow), fixtureOf(map->grid().bubbleAt(0, 1)));
    listener->beginPair(map->ceilingBody()->GetFixtureList(), fixtureOf(rainbow));
    EXPECT_EQ(recorded(), after);
    EXPECT_EQ(listener->rainbowList.size(), 1u);
}

TEST_F(Contacts, FallingBubbleEnteringAJarIsGatheredAndKeptInTheGeneralList) {
    Bubble* falling = map->grid().bubbleAt(0, 3);
    falling->fallBubble();
    b2Fixture* jar = tagged(kTagJarFirst);
    listener->beginPair(jar, fixtureOf(falling));
    EXPECT_EQ(listener->gatherList.size(), 1u);
    EXPECT_EQ(listener->contactList.size(), 1u);
    // Only the contact list loses contacts when they end.
    listener->endPair(jar, fixtureOf(falling));
    EXPECT_TRUE(listener->contactList.empty());
    // The gather entry has to outlive the touch, because the rules take it from the list in their
    // own update.
    EXPECT_EQ(listener->gatherList.size(), 1u);
}

TEST_F(Contacts, EndingContactLeavesOtherListsAlone) {
    Bubble* shot = flying();
    listener->beginPair(wall(), fixtureOf(shot));
    listener->endPair(wall(), fixtureOf(shot));
    EXPECT_EQ(listener->wallList.size(), 1u);
    // The same fixtures in the other order are another contact.
    const Bubble* grid = map->grid().bubbleAt(0, 0);
    listener->beginPair(fixtureOf(grid), map->ceilingBody()->GetFixtureList());
    listener->endPair(map->ceilingBody()->GetFixtureList(), fixtureOf(grid));
    EXPECT_EQ(listener->contactList.size(), 1u);
    listener->endPair(fixtureOf(grid), map->ceilingBody()->GetFixtureList());
    EXPECT_TRUE(listener->contactList.empty());
}

TEST_F(Contacts, AContactGoesWithItsBody) {
    Bubble* shot = flying();
    listener->beginPair(wall(), fixtureOf(shot));
    listener->beginPair(tagged(kTagFurball), fixtureOf(shot));
    // Destroying a Box2D body destroys its fixtures, so an entry left in a list would point at
    // freed memory.
    shot->removeBody();
    EXPECT_EQ(recorded(), 0u);
}

TEST_F(Contacts, PreSolvePassesThroughAirAndStopsAtABlackHole) {
    Bubble* air = hang("air", {4, 5});
    Bubble* hole = hang("heidong", {5, 5});
    Bubble* shot = flying();
    shot->GetBody()->SetLinearVelocity(b2Vec2(0, 50));
    // True lets the shot through with its speed unchanged. At the black hole the answer is false,
    // and the shot is halted by zeroing its velocity.
    EXPECT_TRUE(listener->preSolvePair(fixtureOf(air), fixtureOf(shot)));
    EXPECT_EQ(shot->GetBody()->GetLinearVelocity(), b2Vec2(0, 50));
    EXPECT_FALSE(listener->preSolvePair(fixtureOf(shot), fixtureOf(hole)));
    EXPECT_EQ(shot->GetBody()->GetLinearVelocity(), b2Vec2(0, 0));
    EXPECT_FALSE(shot->armature()->isVisible());
    // Two grid bubbles: nothing to decide.
    EXPECT_FALSE(listener->preSolvePair(fixtureOf(air), fixtureOf(hole)));
}

TEST_F(ShooterScenario, RealShotHitsTheGridAndAimsAtTheCellBelow) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    Bubble* shot = map->getShootingBubble();
    // Straight up between (11, 4) and (11, 5): both are touched, the first touch decides.
    runner.tap(slot(ReadySlot::Firing) + Vec2(0, 500));
    // At most 60 frames, so a shot that never hits fails the next check instead of hanging the
    // test.
    int frames = 0;
    while (!shot->getIsCollision() && frames++ < 60) runner.runFrame();
    ASSERT_TRUE(shot->getIsCollision());
    EXPECT_EQ(map->getTargetCell(), RowCol(12, 5));
    EXPECT_FALSE(shot->getIsShootBubble());
    EXPECT_FALSE(shot->armature()->isVisible());
    EXPECT_FALSE(map->contactListener()->contactList.empty());
}

}  // namespace
}  // namespace game
