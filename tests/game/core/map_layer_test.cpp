// The launcher: aiming and firing, reload, swap and the next-bubble choice.

#include <cmath>

#include "engine/armature/armature.h"
#include "game/core/line_container.h"
#include "tests/game/core/shooter_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::Vec2;

// Plays the launcher with simulated touches and frames, then reads the outcome from the map and
// the recording HUD. Setup opens level 1, waits until the launcher is ready, and keeps the bubble
// in slot 1 with its body position in points, so a test can aim by adding an offset. A touch is
// followed by at least one frame before its effect is checked, and by half a second or more where
// a reload or swap has to finish. The tests built straight on ShooterScenario need a different
// shot count or level before the launcher loads.
class Launcher : public ShooterScenario {
protected:
    void SetUp() override {
        ShooterScenario::SetUp();
        start(1);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // loaded launcher.
        ASSERT_TRUE(runUntilReady());
        shot = map->getShootingBubble();
        body = toPoints(shot->GetBody()->GetPosition());
    }
    bool fired() const { return shot->getIsShootBubble(); }

    // Holding a reference lets a test still question the bubble after it has left slot 1.
    engine::RefPtr<Bubble> shot;
    // Taken once in setup; it does not follow the bubble once that flies.
    Vec2 body;
};

TEST_F(Launcher, TapAboveTheLauncherFiresAtFiftyMetresPerSecondTowardsIt) {
    const Vec2 target = body + Vec2(-120, 500);
    runner.tap(target);
    runner.runFrame();
    ASSERT_TRUE(fired());
    EXPECT_TRUE(shot->getIsMoving());
    EXPECT_EQ(hud->shotsFired, 1);
    EXPECT_EQ(hud->shots, 9);
    const b2Vec2 v = shot->GetBody()->GetLinearVelocity();
    EXPECT_NEAR(v.Length(), 50, 1e-3);
    const Vec2 towards = target - body;
    // Comparing atan2 angles keeps the quadrant, which a plain y/x ratio would lose for this
    // leftward shot: (-120, 500) is about 103.5 degrees.
    EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(towards.y, towards.x), 1e-4);
}

TEST_F(Launcher, TouchesThatDoNotFire) {
    // The offset (300, 70) rises only about 13.1 degrees, so even the guide stays off. (0, 40) is
    // steep enough for the guide, but 40 points is short of the 50 a shot needs.
    struct Case {
        const char* name;
        Vec2 offset;   // from the ready bubble's body
        bool guideOn;  // while the finger is down
    } cases[] = {
        {"too flat: under 14 degrees above the horizontal", {300, 70}, false},
        {"too low: not 50 points above slot 1", {0, 40}, true},
        {"below the bubble", {60, -100}, false},
    };
    // The cases share one launcher without a reset, so each must leave the bubble unfired and the
    // guide off for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.touchDown(body + c.offset);
        runner.runFrame();
        EXPECT_EQ(map->lineContainer()->getDrawing(), c.guideOn);
        runner.touchUp(body + c.offset);
        runner.runFrame();
        EXPECT_FALSE(map->lineContainer()->getDrawing());
        EXPECT_FALSE(fired());
        EXPECT_EQ(hud->shotsFired, 0);
    }
}

TEST_F(Launcher, SecondFingerIsIgnoredWhileTheFirstAims) {
    runner.touchDown(body + Vec2(0, 400), 0);
    runner.touchDown(body + Vec2(50, 500), 1);
    // Lifting finger 1 at a spot where a shot would be allowed must neither fire nor move the cue
    // point set by finger 0.
    runner.touchUp(body + Vec2(50, 500), 1);
    runner.runFrame();
    EXPECT_FALSE(fired());
    EXPECT_TRUE(map->lineContainer()->getDrawing());
    EXPECT_EQ(map->lineContainer()->getCuePoint(), body + Vec2(0, 400));
    runner.touchUp(body + Vec2(0, 400), 0);
    runner.runFrame();
    EXPECT_TRUE(fired());
}

TEST_F(Launcher, NoShotWhileTheMapScrolls) {
    // The tap follows with no frame in between, so the scroll cannot have finished first.
    map->moveLayer()->moveDown();
    runner.tap(body + Vec2(0, 400));
    runner.runFrame();
    EXPECT_FALSE(fired());
}

TEST_F(Launcher, ReloadMovesTheNextBubbleUpAndLoadsANewOne) {
    engine::RefPtr<Bubble> next = map->getNextBubble();
    EXPECT_FLOAT_EQ(next->armature()->scale(), 0.8f);
    runner.tap(body + Vec2(0, 400));
    runner.runFrame();
    // The slot pointers change in the frame of the shot, while the bubble itself is still
    // travelling; its position and scale are checked only after the move.
    EXPECT_EQ(map->getShootingBubble(), next.get());
    EXPECT_EQ(map->getReadyBubble(), next.get());
    EXPECT_EQ(map->getNextBubble(), nullptr);
    EXPECT_TRUE(map->getLauncherBusy() && map->getRefillPending());
    EXPECT_TRUE(next->getIsReadyMove());
    runner.runSeconds(0.6);
    EXPECT_FALSE(map->getLauncherBusy() || map->getRefillPending());
    EXPECT_EQ(next->armature()->position(), slot(ReadySlot::Firing));
    EXPECT_FLOAT_EQ(next->armature()->scale(), 1.0f);
    // The physics body is checked apart from the armature, since the next shot is aimed from the
    // body.
    EXPECT_EQ(toPoints(next->GetBody()->GetPosition()), slot(ReadySlot::Firing));
    Bubble* fresh = map->getNextBubble();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->armature()->position(), slot(ReadySlot::Waiting));
    EXPECT_FLOAT_EQ(fresh->armature()->scale(), 0.8f);
}

TEST_F(Launcher, SwapExchangesTheSlotsWithTheirScales) {
    engine::RefPtr<Bubble> first = map->getShootingBubble();
    engine::RefPtr<Bubble> second = map->getNextBubble();
    runner.tap(map->shooter()->position());
    runner.runFrame();
    EXPECT_TRUE(map->getExchanging());
    EXPECT_EQ(hud->switches, 1);
    // A Box2D sensor gives no collision response, so the bubble cannot push others while it
    // changes slots; it must be solid again afterwards.
    EXPECT_TRUE(first->GetBody()->GetFixtureList()->IsSensor());
    runner.runSeconds(0.5);
    EXPECT_FALSE(map->getExchanging() || map->getLauncherBusy());
    EXPECT_EQ(map->getShootingBubble(), second.get());
    EXPECT_EQ(map->getReadyBubble(), second.get());
    EXPECT_EQ(map->getNextBubble(), first.get());
    EXPECT_EQ(second->armature()->position(), slot(ReadySlot::Firing));
    EXPECT_EQ(first->armature()->position(), slot(ReadySlot::Waiting));
    EXPECT_FLOAT_EQ(second->armature()->scale(), 1.0f);
    EXPECT_FLOAT_EQ(first->armature()->scale(), 0.8f);
    EXPECT_FALSE(first->GetBody()->GetFixtureList()->IsSensor());
    // The guide now wears the colour of the bubble in slot 1, and is off until the next touch.
    EXPECT_EQ(map->lineContainer()->dot(0)->picture(), "Dots/" + second->data().armName + ".png");
    EXPECT_FALSE(map->lineContainer()->getDrawing());
}

TEST_F(Launcher, SkillBubbleInSlotOneCannotBeSwappedAway) {
    shot->changeToZhaDan();
    runner.tap(map->shooter()->position());
    runner.runSeconds(0.5);
    EXPECT_EQ(hud->switches, 0);
    EXPECT_EQ(map->getShootingBubble(), shot.get());
}

TEST_F(Launcher, WithOneShotLeftSlotTwoStaysEmpty) {
    // The count includes the bubble in slot 1. Of two shots one flies and the other moves up from
    // slot 2, leaving none to load behind it.
    hud->shots = 2;
    runner.tap(body + Vec2(0, 400));
    runner.runSeconds(0.6);
    EXPECT_EQ(hud->shots, 1);
    EXPECT_NE(map->getShootingBubble(), nullptr);
    EXPECT_EQ(map->getNextBubble(), nullptr);
    EXPECT_FALSE(map->getLauncherBusy());
    Bubble* last = map->getShootingBubble();
    runner.tap(map->shooter()->position());
    runner.runSeconds(0.5);
    EXPECT_EQ(hud->switches, 0);
    EXPECT_EQ(map->getShootingBubble(), last);
}

// A level that starts with one shot, and more shots given after the last one.
TEST_F(ShooterScenario, OneShotLeftLoadsOneBubbleAndNoneIsLeftOnceItFlew) {
    start(1);
    // Set between start and the wait, because the launcher fills its slots during that wait.
    hud->shots = 1;
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(map->getNextBubble(), nullptr);
    // Worked out before firing, as no shooting bubble is left to ask when the same tap is
    // repeated.
    const Vec2 above = toPoints(map->getShootingBubble()->GetBody()->GetPosition()) + Vec2(0, 400);
    runner.tap(above);
    runner.runSeconds(1);
    EXPECT_EQ(hud->shots, 0);
    EXPECT_EQ(map->getShootingBubble(), nullptr);
    EXPECT_EQ(map->getReadyBubble(), nullptr);
    EXPECT_EQ(map->getNextBubble(), nullptr);
    runner.tap(above);
    runner.runSeconds(1);
    EXPECT_EQ(hud->shotsFired, 1) << "no shot at zero";
    EXPECT_EQ(hud->shots, 0);

    hud->shots = 3;  // a revival
    // Three shots are enough for both slots, and they are filled within this call, with no frame
    // run before the checks.
    map->initReadyBubble();
    EXPECT_NE(map->getShootingBubble(), nullptr);
    EXPECT_NE(map->getNextBubble(), nullptr);
}

TEST_F(Launcher, ArrivingBubbleWhoseColourVanishedIsReplaced) {
    engine::RefPtr<Bubble> next = map->getNextBubble();
    runner.tap(body + Vec2(0, 400));
    runner.runFrame();
    // While it moves up, every bubble of its kind leaves the grid.
    const std::string vanished = next->data().key;
    // Walks a copy, because taking a bubble out of the grid changes the list being read.
    for (Bubble* bubble : std::vector<Bubble*>(map->grid().bubbleList())) {
        if (bubble->data().key != vanished) continue;
        map->takeOutOfGrid(bubble);
        bubble->removeBubble2();
    }
    runner.runSeconds(0.6);
    // No parent means the arriving bubble has left the scene; the reference held in next keeps it
    // valid to ask.
    EXPECT_EQ(next->parent(), nullptr);
    ASSERT_NE(map->getShootingBubble(), nullptr);
    EXPECT_NE(map->getShootingBubble()->data().key, vanished);
    EXPECT_EQ(map->getReadyBubble(), map->getShootingBubble());
}

TEST_F(Launcher, PoolOffersOnlyKindsHangingInTheLowestEightRows) {
    using Keys = std::vector<std::string>;
    // Vectors are compared, so order counts, and each kind appears once however many of its
    // bubbles hang.
    EXPECT_EQ(map->nextBubbleCandidates(), (Keys{"red", "blue"}));
    for (Bubble* bubble : std::vector<Bubble*>(map->grid().bubbleList())) {
        if (bubble->data().key != "blue") continue;
        map->takeOutOfGrid(bubble);
        bubble->removeBubble2();
    }
    EXPECT_EQ(map->nextBubbleCandidates(), (Keys{"red"}));
    // Nothing hangs at all: any kind of the pool.
    for (Bubble* bubble : std::vector<Bubble*>(map->grid().bubbleList())) {
        map->takeOutOfGrid(bubble);
        bubble->removeBubble2();
    }
    EXPECT_EQ(map->nextBubbleCandidates(), (Keys{"red", "blue"}));
}

TEST_F(ShooterScenario, LevelWithoutPoolLeavesTheLauncherEmpty) {
    // Must exist before start, so that messages logged while the level loads are caught too.
    engine::LogCapture log;
    start(3);
    runner.runSeconds(1);
    EXPECT_TRUE(map->getMapReady());
    EXPECT_EQ(map->getShootingBubble(), nullptr);
    EXPECT_EQ(map->getNextBubble(), nullptr);
    EXPECT_GE(log.count("ObjChance"), 1);
    // Aimed from the slot's position, since there is no bubble whose body could be asked.
    runner.tap(slot(ReadySlot::Firing) + Vec2(0, 400));
    runner.tap(map->shooter()->position());
    runner.runSeconds(0.5);
    EXPECT_EQ(hud->shotsFired, 0);
    EXPECT_EQ(hud->switches, 0);
}

}  // namespace
}  // namespace game
