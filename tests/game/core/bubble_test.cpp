// The bubble entity: bodies and joints, animations, and the ways it leaves the game.

#include <cmath>

#include "engine/armature/armature.h"
#include "tests/game/core/shooter_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::Vec2;

// Checks a bubble's physics body and picture together: what each kind of bubble is made of, how it
// takes hits, how it is removed, how it falls and how a skill changes it. Each scenario starts
// level 1, takes bubbles from the grid, the ready place or hang(), calls one of their methods and
// runs frames until the delayed part has happened. The link from body to armature through nodeOf
// is checked again after a change of look, because the contact rules find a bubble that way. The
// helper here walks a body's joint edges and keeps the distance joints, the springs that hold a
// bubble in place.
std::vector<b2DistanceJoint*> distanceJoints(const b2Body* body) {
    std::vector<b2DistanceJoint*> joints;
    for (const b2JointEdge* e = const_cast<b2Body*>(body)->GetJointList(); e; e = e->next) {
        if (e->joint->GetType() == e_distanceJoint) {
            joints.push_back(static_cast<b2DistanceJoint*>(e->joint));
        }
    }
    return joints;
}

TEST_F(ShooterScenario, GridAndReadyBodiesDifferInSizeMaterialAndGravity) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    const Bubble* grid = map->grid().bubbleAt(11, 4);
    const Bubble* ready = map->getShootingBubble();
    // One row per bubble, so both go through the same checks. At 32 points to the metre the
    // hanging radius of 1.0 is 32 points and the ready radius of 0.5625 is 18.
    struct Expect {
        const Bubble* bubble;
        float radius, density, restitution, gravity;
        const b2Body* anchor;
    };
    for (const Expect& e : {Expect{grid, 1.0f, 1.2f, 0.0f, 1.0f, map->gridAnchorBody()},
                            Expect{ready, 0.5625f, 0.0f, 1.0f, 0.0f, map->readyAnchorBody()}}) {
        const b2Body* body = e.bubble->GetBody();
        ASSERT_NE(body, nullptr);
        const b2Fixture* fixture = body->GetFixtureList();
        EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, e.radius);
        EXPECT_FLOAT_EQ(fixture->GetDensity(), e.density);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), e.restitution);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0);
        // The same category for both kinds. It is the one bit that the mask 0xFFFD of a falling
        // bubble leaves out.
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0002);
        EXPECT_FLOAT_EQ(body->GetGravityScale(), e.gravity);
        EXPECT_GT(body->GetMass(), 0);  // a zero density still makes a movable body
        EXPECT_EQ(nodeOf(body), e.bubble->armature());
        // Four springs of 2.8 Hz without damping hold it to its anchor and let it wobble.
        const auto joints = distanceJoints(body);
        ASSERT_EQ(joints.size(), 4u);
        float expectedStiffness = 0, expectedDamping = 0;
        // Box2D derives the stiffness from the frequency and the masses of the two bodies, so it
        // has to be worked out for each bubble; one shared constant would not fit both.
        b2LinearStiffness(expectedStiffness, expectedDamping, 2.8f, 0, e.anchor, body);
        for (b2DistanceJoint* joint : joints) {
            EXPECT_EQ(joint->GetBodyA(), e.anchor);
            EXPECT_TRUE(joint->GetCollideConnected());
            EXPECT_FLOAT_EQ(joint->GetStiffness(), expectedStiffness);
            EXPECT_FLOAT_EQ(joint->GetDamping(), 0);
            // The length needs room on both sides: Box2D treats a distance joint whose minimum and
            // maximum are equal as a rigid rod and ignores its stiffness.
            EXPECT_LT(joint->GetMinLength(), joint->GetLength());
            EXPECT_GT(joint->GetMaxLength(), joint->GetLength());
        }
    }
    EXPECT_TRUE(grid->hasJoint());
}

TEST_F(ShooterScenario, BlackHoleTakesTwoHitsThenRefuses) {
    start(1);
    Bubble* hole = hang("heidong", {5, 5});
    // Lives read 2 after the first hit and 1 after the second. The third call is refused, and a
    // refusal must leave both the count and the running movement as they were.
    const struct {
        bool answer;
        int lives;
        const char* movement;
    } hits[] = {{true, 2, "heidong_Hit"}, {true, 1, "heidong_Hit01"}, {false, 1, "heidong_Hit01"}};
    for (const auto& hit : hits) {
        EXPECT_EQ(hole->reduceLife(), hit.answer);
        EXPECT_EQ(hole->getLefe(), hit.lives);
        EXPECT_EQ(hole->armature()->currentMovement(), hit.movement);
    }
    // Half a second lets the last hit movement play out, after which the hole has to rest in the
    // static movement that belongs to its damaged state.
    runner.runSeconds(0.5);
    EXPECT_EQ(hole->armature()->currentMovement(), "heidong_Static02");
}

TEST_F(ShooterScenario, RemovalIsScheduledOnceAndRunsOnce) {
    start(1);
    Bubble* bubble = map->grid().bubbleAt(0, 0);
    // Keeps the bubble alive after it leaves its parent, since the checks at the end still read
    // it.
    engine::RefPtr<Bubble> hold(bubble);
    map->takeOutOfGrid(bubble);  // as the rules do; the bubble keeps its row and column
    bubble->removeBubble();
    // The second call must neither queue another action nor report to the HUD again; otherwise the
    // bubble would be scored twice.
    bubble->removeBubble();
    EXPECT_EQ(bubble->runningActionCount(), 1u);
    EXPECT_EQ(hud->removed.size(), 1u);
    runner.runFrame();
    EXPECT_TRUE(bubble->getIsRemoveBack());
    EXPECT_EQ(hud->score, 5);
    // Calls the step by hand after the scheduled action has already run it. The score stays at 5,
    // so the step guards itself and doesn't rely on being scheduled once.
    bubble->removeBubbleCallback();
    EXPECT_EQ(hud->score, 5);
    EXPECT_EQ(bubble->tag(), kTagRemovingBubble);
    EXPECT_EQ(bubble->GetBody(), nullptr);
    // The removal movement runs through, shows its score frame, then the bubble goes.
    runner.runSeconds(0.5);
    EXPECT_EQ(hud->removeShows, 1);
    EXPECT_EQ(bubble->parent(), nullptr);
}

// The simulator's watcher reads the changed bubbles and nothing else: a change left out would
// miss a removal, and a bubble kept after it goes would be read freed.
TEST_F(ShooterScenario, ChangedBubblesAreKeptOnceWhileWatchedAndDroppedWhenTheyGo) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    Bubble* changed = map->grid().bubbleAt(0, 0);
    Bubble* going = map->grid().bubbleAt(0, 2);
    changed->setNum(1);  // before anyone watches: not kept
    Bubble::startKeepingChanges();
    EXPECT_TRUE(Bubble::changedBubbles().empty());
    changed->setNum(2);
    changed->setIsSkip(true);
    going->setNum(1);
    const std::vector<const Bubble*> kept(Bubble::changedBubbles());
    EXPECT_EQ(kept, (std::vector<const Bubble*>{changed, going}));
    // A bubble that goes leaves the list at once.
    Bubble::forgetChanges();
    going->setNum(2);
    map->takeOutOfGrid(going);
    going->retain();
    going->removeFromParent();
    ASSERT_EQ(going->referenceCount(), 1);
    going->release();
    for (const Bubble* bubble : Bubble::changedBubbles()) EXPECT_NE(bubble, going);
    Bubble::stopKeepingChanges();
    EXPECT_TRUE(Bubble::changedBubbles().empty());
    changed->setNum(3);
    EXPECT_TRUE(Bubble::changedBubbles().empty());
}

TEST_F(ShooterScenario, GroupRemovalIsStaggeredBySevenHundredths) {
    start(1);
    std::vector<Bubble*> group;
    for (int i = 0; i < 3; ++i) {
        Bubble* bubble = map->grid().bubbleAt(0, i);
        map->takeOutOfGrid(bubble);
        bubble->setIRemoveIndex(i);
        group.push_back(bubble);
    }
    // A separate loop, so that every index is set and all the delays start before the first frame
    // runs.
    for (Bubble* bubble : group) bubble->removeBubble();
    // 0, 0.07 and 0.14 seconds: the first frames at or past those times.
    const int expectedFrame[] = {1, 5, 9};
    int startedAt[3] = {0, 0, 0};
    for (int frame = 1; frame <= 12; ++frame) {
        runner.runFrame();
        for (int i = 0; i < 3; ++i) {
            // Zero means not started yet. Once a start is noted the pointer is not read again, so
            // a bubble may finish its removal during the loop.
            if (!startedAt[i] && group[i]->getIsRemoveBack()) startedAt[i] = frame;
        }
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(startedAt[i], expectedFrame[i]) << "index " << i;
}

TEST_F(ShooterScenario, LightningKeepsItsBodyUntilItsRemovalAnimationEnds) {
    start(1);
    engine::RefPtr<Bubble> bolt = hang("lightning", {6, 5});
    map->takeOutOfGrid(bolt.get());
    bolt->removeBubble();
    // One frame is enough for the removal to begin. The grid bubble in
    // RemovalIsScheduledOnceAndRunsOnce has lost its body by this point, while the bolt must still
    // have its own.
    runner.runFrame();
    EXPECT_TRUE(bolt->getIsShanDianRemoving());
    EXPECT_NE(bolt->GetBody(), nullptr);
    EXPECT_NE(bolt->parent(), nullptr);
    runner.runSeconds(0.5);
    EXPECT_EQ(bolt->GetBody(), nullptr);
    EXPECT_EQ(bolt->parent(), nullptr);
}

TEST_F(ShooterScenario, GemPieceZeroTakesTheGemShapeOtherPiecesNothing) {
    start(1);
    Bubble* main = hang("gem", {6, 5}, 0);
    // The last argument is the piece number. Pieces other than 0 have neither armature nor body,
    // so code that walks the grid must expect null for both.
    engine::RefPtr<Bubble> piece = hang("gem", {6, 6}, 1);
    ASSERT_NE(main->armature(), nullptr);
    EXPECT_EQ(main->armature()->armatureName(), "gem_0");
    ASSERT_NE(main->GetBody(), nullptr);
    EXPECT_EQ(main->GetBody()->GetFixtureList()->GetType(), b2Shape::e_polygon);
    EXPECT_EQ(main->armature()->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(main->GetBody()->GetGravityScale(), 1);
    EXPECT_EQ(piece->armature(), nullptr);
    EXPECT_EQ(piece->GetBody(), nullptr);
    // Its removal step stops once it has left its parent.
    map->takeOutOfGrid(piece.get());
    piece->removeBubble();
    runner.runFrame();
    EXPECT_EQ(piece->parent(), nullptr);
    EXPECT_TRUE(piece->getIsRemoving());
    // Without the shape file a gem hangs as a picture only; nothing in the world goes wrong.
    engine::LogCapture log;
    // Emptied only after the first gem has its body, so the gem hung next finds no shape to build
    // from.
    GB2ShapeCache::sharedGB2ShapeCache()->reset();
    Bubble* bare = hang("gem", {7, 5}, 0);
    EXPECT_EQ(bare->GetBody(), nullptr);
    EXPECT_EQ(bare->armature()->position(), map->getPosByRowAndCol(7, 5));
    EXPECT_EQ(log.count("no \"gem\" shape"), 1);
    runner.runFrames(5);
    // The grid's bubbles hang on this anchor. A body left without a usable shape or mass could
    // bring NaN into the solver, and a few frames would be enough to show it here.
    EXPECT_FALSE(std::isnan(map->gridAnchorBody()->GetPosition().y));
}

TEST_F(ShooterScenario, FallingBubblesLeaveThePlayAndPassThroughEachOther) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    Bubble* a = map->grid().bubbleAt(0, 0);
    Bubble* b = map->grid().bubbleAt(0, 1);
    const Bubble* hanging = map->grid().bubbleAt(0, 2);
    a->fallBubble();
    b->fallBubble();
    for (const Bubble* falling : {a, b}) {
        EXPECT_TRUE(falling->getIsfall());
        // Without its springs gone the bubble would swing back to its cell instead of dropping.
        EXPECT_TRUE(distanceJoints(falling->GetBody()).empty());
        const b2Fixture* f = falling->GetBody()->GetFixtureList();
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x0004);
        // Every bit except 0x0002, the category of hanging and ready bubbles. The falling category
        // 0x0004 is still let through, so two falling bubbles do meet and need the contact rules
        // to pass.
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFD);
        EXPECT_FLOAT_EQ(f->GetDensity(), 100);
        EXPECT_FLOAT_EQ(f->GetFriction(), 10.8f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.6f);
        // Pushed down by 30 to 50 and sideways by at most 20 (per kilogram of its old mass).
        const b2Vec2 v = falling->GetBody()->GetLinearVelocity();
        // Velocity times mass gives back the push itself, so the limits don't depend on the
        // bubble's size. No frame has run since fallBubble, so gravity has added nothing yet.
        const float mass = falling->GetBody()->GetMass();
        EXPECT_LE(std::fabs(v.x * mass), 20.0f);
        EXPECT_GE(-v.y * mass, 30.0f - 1e-3f);
        EXPECT_LE(-v.y * mass, 50.0f + 1e-3f);
    }
    // Never against a grid, ready or flying bubble; through each other by the contact rules.
    const b2Filter hangingFilter = hanging->GetBody()->GetFixtureList()->GetFilterData();
    const b2Filter fallingFilter = a->GetBody()->GetFixtureList()->GetFilterData();
    EXPECT_EQ(fallingFilter.maskBits & hangingFilter.categoryBits, 0);
    EXPECT_TRUE(map->contactListener()->preSolvePair(a->GetBody()->GetFixtureList(),
                                                     b->GetBody()->GetFixtureList()));
}

TEST_F(ShooterScenario, SkillBubblesChangeLookAndMaterial) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    Bubble* ready = map->getShootingBubble();
    ready->changeToHuoQiu();
    EXPECT_EQ(ready->armature()->armatureName(), "fireball");
    EXPECT_EQ(nodeOf(ready->GetBody()), ready->armature());
    // A sensor reports touches but is never stopped by them, so the fireball can travel on through
    // the bubbles it meets.
    EXPECT_TRUE(ready->GetBody()->GetFixtureList()->IsSensor());
    EXPECT_TRUE(ready->getIsHuoQiu() && ready->getIsSkill());
    EXPECT_EQ(ready->zOrder(), 5001);
    // Changing from one skill straight to another must undo the first: the fixture is solid again
    // and the old flag is cleared.
    ready->changeToCaiQiu();
    EXPECT_FALSE(ready->GetBody()->GetFixtureList()->IsSensor());
    EXPECT_TRUE(ready->getIsCaiQiu());
    EXPECT_FALSE(ready->getIsHuoQiu());
    EXPECT_EQ(ready->data().armName, "caiqiu");
}

TEST_F(ShooterScenario, SkillWithoutItsArmatureKeepsTheOldLookOnTheBody) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    Bubble* ready = map->getShootingBubble();
    engine::Armature* before = ready->armature();
    // A copy, because the bubble's data would be overwritten by a change that succeeds.
    const std::string name = ready->data().armName;
    engine::ArmatureStore::shared().removeAll();  // the skill armatures are missing
    ready->changeToZhaDan();
    // The body must still point at a live node: the frame step and the contacts read it.
    EXPECT_EQ(ready->armature(), before);
    EXPECT_EQ(nodeOf(ready->GetBody()), ready->armature());
    EXPECT_EQ(ready->data().armName, name);
    // The skill still counts although its picture could not be loaded; only the look stays behind.
    EXPECT_TRUE(ready->getIsZhaDan() && ready->getIsSkill());
    runner.runFrames(3);
}

}  // namespace
}  // namespace game
