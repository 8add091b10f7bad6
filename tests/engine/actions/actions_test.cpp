/*
 * Checks the engine's actions by running them on nodes in a headless scene and reading the nodes
 * afterwards. Time moves in two ways: runner.runFrames advances frames of a sixtieth of a second,
 * so 30 of them make half a second, while stepFor drives the director with a frame time of the
 * test's choosing. Final positions are compared with exact equality, and points midway along a
 * curve within a small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/node.h"
#include "support/headless_scene.h"

namespace engine {
namespace {

class ActionsTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    // Steps the action manager directly, for frame times other than the runner's.
    void stepFor(double seconds, float dt) {
        // The small margin keeps rounding in the running sum from adding a frame: 1.0 s in steps
        // of 0.25 gives four frames, at 0, 0.25, 0.5 and 0.75.
        for (double t = 0; t + 1e-9 < seconds; t += dt) Director::shared().mainLoop(dt);
    }
    // Not an owner: the scene keeps the node alive, so the pointer must not be used once the node
    // has been removed from it.
    Node* node = nullptr;
};

TEST_F(ActionsTest, EndValuesAreExactWhateverTheFrameTime) {
    const float frameTimes[] = {1.0f / 60, 1.0f / 30, 0.07f, 0.3f, 1.7f};
    for (float dt : frameTimes) {
        SCOPED_TRACE(dt);
        node->setPosition(3, 7);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->runAction(MoveBy::create(0.7f, {100.3f, -40.1f}));
        node->runAction(ScaleTo::create(0.7f, 2.5f, 0.5f));
        node->runAction(RotateTo::create(0.7f, 33.3f));
        node->runAction(FadeTo::create(0.7f, 17));
        // At 1.7 s the first frame alone overshoots the 0.7 s actions, so they must stop at their
        // ends and not run past them.
        stepFor(1.8, dt);
        EXPECT_EQ(node->position().x, 3 + 100.3f);
        EXPECT_EQ(node->position().y, 7 - 40.1f);
        EXPECT_EQ(node->scaleX(), 2.5f);
        EXPECT_EQ(node->scaleY(), 0.5f);
        EXPECT_EQ(node->rotation(), 33.3f);
        EXPECT_EQ(node->opacity(), 17);
        EXPECT_EQ(node->runningActionCount(), 0u);
    }
}

TEST_F(ActionsTest, BezierEndsOnItsEndPointAndPassesTheMidpointOfTheCurve) {
    node->setPosition(0, 0);
    node->runAction(BezierTo::create(1.0f, {{0, 100}, {100, 100}, {100, 0}}));
    runner.runFrames(30);
    // B(0.5) = (P0 + 3 P1 + 3 P2 + P3) / 8
    EXPECT_NEAR(node->position().x, 50, 1e-3);
    // With P0 at the origin, x is (0 + 0 + 300 + 100) / 8 = 50 and y is (0 + 300 + 300 + 0) / 8 =
    // 75.
    EXPECT_NEAR(node->position().y, 75, 1e-3);
    runner.runFrames(30);
    EXPECT_EQ(node->position(), Vec2(100, 0));

    node->runAction(BezierBy::create(0.5f, {{0, 10}, {10, 10}, {10, 0}}));
    runner.runFrames(30);
    EXPECT_EQ(node->position(), Vec2(110, 0));
}

TEST_F(ActionsTest, SequenceStepsFireOnTheirExactFrames) {
    std::vector<uint64_t> frames;
    auto mark = [&] { frames.push_back(Director::shared().frames()); };
    const uint64_t start = Director::shared().frames();
    node->runAction(Sequence::create({
        CallFunc::create(mark),
        DelayTime::create(0.5f),  // 30 frames
        CallFunc::create(mark),
        MoveBy::create(0.25f, {15, 0}),  // 15 frames
        CallFunc::create(mark),
        DelayTime::create(0),
        CallFunc::create(mark),
    }));
    runner.runFrames(60);
    // The first call fires in frame 1 and the delay counts from the start of that frame, so it
    // ends in frame 30, not 31. The move adds 15, and the zero delay costs no frame, so the last
    // two calls share frame 45.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0] - start, 1u);
    EXPECT_EQ(frames[1] - start, 30u);
    EXPECT_EQ(frames[2] - start, 45u);
    EXPECT_EQ(frames[3] - start, 45u);
    EXPECT_EQ(node->position().x, 15);
}

TEST_F(ActionsTest, ChildrenOfASequenceReadTheirStartWhenTheyAreReached) {
    node->setPosition(0, 0);
    // If the MoveBy read its start when the sequence began, it would end at (0, 20) and undo the
    // first move.
    node->runAction(
        Sequence::create({MoveTo::create(0.5f, {50, 0}), MoveBy::create(0.5f, {0, 20})}));
    runner.runFrames(30);
    EXPECT_EQ(node->position(), Vec2(50, 0));
    runner.runFrames(30);
    EXPECT_EQ(node->position(), Vec2(50, 20));
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestChildAndEndsEachOnItsValue) {
    node->runAction(Spawn::create({MoveTo::create(0.25f, {10, 10}), ScaleTo::create(1.0f, 3)}));
    runner.runFrames(15);
    EXPECT_EQ(node->position(), Vec2(10, 10));
    EXPECT_LT(node->scale(), 3);
    EXPECT_EQ(node->runningActionCount(), 1u);
    runner.runFrames(45);
    EXPECT_EQ(node->scale(), 3);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, SineEasingsMeetTheirCurvesAndEndExactly) {
    struct Case {
        Easing easing;
        float atHalf;
    } cases[] = {
        {Easing::SineIn, 1 - std::cos(0.25f * float(M_PI))},
        {Easing::SineOut, std::sin(0.25f * float(M_PI))},
        {Easing::SineInOut, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ease(c.easing, 0), 0);
        EXPECT_EQ(ease(c.easing, 1), 1);
        EXPECT_NEAR(ease(c.easing, 0.5f), c.atHalf, 1e-6);
    }
    node->setPosition(0, 0);
    node->runAction(EaseSineOut::create(MoveTo::create(1.0f, {100, 0})));
    runner.runFrames(30);
    EXPECT_NEAR(node->position().x, 100 * std::sin(0.25f * float(M_PI)), 1e-3);
    runner.runFrames(30);
    EXPECT_EQ(node->position().x, 100);
}

TEST_F(ActionsTest, RepeatForeverCarriesTheOvershootIntoTheNextRound) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })})));
    // If the half round left over were dropped at each frame, only 8 rounds would be counted.
    stepFor(1.0, 0.25f);  // four frames of 0.25 s: 2.5 rounds each
    EXPECT_EQ(rounds, 10);

    Node* spinner = Node::create();
    scene->addChild(spinner);
    spinner->runAction(RepeatForever::create(MoveBy::create(0.5f, {10, 0})));
    runner.runFrames(45);  // one and a half rounds
    EXPECT_NEAR(spinner->position().x, 15, 1e-3);
    EXPECT_EQ(spinner->runningActionCount(), 1u);
}

TEST_F(ActionsTest, ASpinnerOfQuarterTurnsRepeatedKeepsTurningOneWay) {
    node->setRotation(0);
    node->runAction(RepeatForever::create(
        Sequence::create({RotateTo::create(0.5f, 90), RotateTo::create(0.5f, 180),
                          RotateTo::create(0.5f, 270), RotateTo::create(0.5f, 360)})));
    float turned = 0, last = 0;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        runner.runFrame();
        // The wrap after a full turn has to count as a step forward: going from 360 to 3 gives 3 -
        // 360 + 720 = 363, which is 3 after fmod. A step back of 1 gives 359 and fails the limit
        // below.
        float step = std::fmod(node->rotation() - last + 720.0f, 360.0f);
        EXPECT_LT(step, 10.0f) << frame;  // a little forward every frame, never back
        turned += step;
        last = node->rotation();
    }
    EXPECT_NEAR(turned, 5 * 180.0f, 1.0f);  // half a turn a second
}

TEST_F(ActionsTest, ActionsAreFoundAndStoppedByTag) {
    Action* move = MoveBy::create(1, {100, 0});
    move->setTag(7);
    node->runAction(move);
    Action* fade = FadeOut::create(1);
    fade->setTag(8);
    node->runAction(fade);
    EXPECT_EQ(node->actionByTag(7), move);
    EXPECT_EQ(node->actionByTag(9), nullptr);

    runner.runFrames(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->actionByTag(7), nullptr);
    const Vec2 stoppedAt = node->position();
    runner.runFrames(30);
    EXPECT_EQ(node->position(), stoppedAt);
    EXPECT_EQ(node->opacity(), 0);

    node->runAction(MoveBy::create(1, {1, 0}));
    node->runAction(ScaleTo::create(1, 2));
    node->stopAllActions();
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, ACallMayRemoveItsNodeOrStopItsOwnSequence) {
    bool afterRemoval = false;
    node->runAction(Sequence::create({
        CallFunc::create([](Node* self) { self->removeFromParent(); }),  // drops the last reference
        CallFunc::create([&] { afterRemoval = true; }),
    }));
    // The node goes away while its own sequence is being stepped; the further frames would let a
    // surviving sequence reach its second call.
    runner.runFrames(3);
    EXPECT_FALSE(afterRemoval);

    Node* other = Node::create();
    scene->addChild(other);
    bool reached = false;
    other->runAction(Sequence::create({
        CallFunc::create([](Node* self) { self->stopAllActions(); }),
        CallFunc::create([&] { reached = true; }),
    }));
    runner.runFrames(3);
    EXPECT_FALSE(reached);
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    // No parent holds this node yet, so the RefPtr keeps it alive through the frames before it is
    // added.
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveTo::create(0.5f, {40, 0}));
    runner.runFrames(60);
    EXPECT_EQ(loose->position(), Vec2(0, 0));
    scene->addChild(loose.get());
    // The move's own 30 frames are still needed in full, so the 60 spent outside the scene counted
    // for nothing.
    runner.runFrames(30);
    EXPECT_EQ(loose->position(), Vec2(40, 0));
}

}  // namespace
}  // namespace engine
